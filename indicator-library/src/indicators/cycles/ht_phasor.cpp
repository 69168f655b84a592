#include <array>
#include <span>
#include <string_view>

#include "blocks/hilbert_pipeline.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The in-phase and quadrature components of the closes' dominant cycle, from
// the 19th finite close, when the Hilbert pipeline first completes.
class HtPhasor {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"inphase", "quadrature"};

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (!pipeline_.push(*x).complete) return std::nullopt;
    return pipeline_.i1();
  }
  std::size_t warmup_period() const { return 19; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = pipeline_.i1();
    out[1] = pipeline_.q1();
  }

 private:
  HilbertPipeline pipeline_;
};

}  // namespace

FactoryResult build_HtPhasor(const Params& p) { return p.finish(Result<HtPhasor, IndicatorError>(HtPhasor{})); }

}  // namespace zk
