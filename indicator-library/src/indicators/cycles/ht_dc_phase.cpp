#include "blocks/hilbert_cycle.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The phase of the dominant cycle in degrees, from the 50th finite close.
class HtDcPhase {
 public:
  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (!dc_.advance(*x) || !dc_.ready()) return std::nullopt;
    return dc_.phase().degrees;
  }
  std::size_t warmup_period() const { return HilbertCycle::kFirstValue; }

 private:
  DominantCyclePhase dc_;
};

}  // namespace

FactoryResult build_HtDcPhase(const Params& p) { return p.finish(Result<HtDcPhase, IndicatorError>(HtDcPhase{})); }

}  // namespace zk
