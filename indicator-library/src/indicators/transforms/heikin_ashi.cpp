#include "kind_builders.hpp"
#include "blocks/heikin_ashi_chart.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The Heikin-Ashi bar of each valid candle; its open is the value.
class HeikinAshi {
 public:
  static constexpr auto kOutputs = HeikinAshiChart::kOutputs;

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    return chart_.push(c.open, c.high, c.low, c.close);
  }
  std::size_t warmup_period() const { return 1; }
  void write_outputs(std::span<double, 4> out) const { chart_.write_outputs(out); }

 private:
  HeikinAshiChart chart_;
};

}  // namespace

// No parameters (any given are ignored), no checks.
FactoryResult build_HeikinAshi(const Params& p) {
  return p.finish(Result<HeikinAshi, IndicatorError>(HeikinAshi{}));
}

}  // namespace zk
