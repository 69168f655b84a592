#include <cmath>

#include "averages/ema.hpp"
#include "blocks/heikin_ashi_chart.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The body of the Heikin-Ashi candle, close - open, smoothed exponentially.
// The synthetic open is the midpoint of the previous synthetic open and close
// (of this candle's open and close at first), the synthetic close the mean of
// the four prices.
class HeikinAshiOscillator {
 public:
  static Result<HeikinAshiOscillator, IndicatorError> create(std::size_t period) {
    auto stage = Ema::create(period);
    if (!stage) return stage.error();
    return HeikinAshiOscillator(*stage);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double open = chart_.push(c.open, c.high, c.low, c.close);
    const double d = chart_.close() - open;
    if (!std::isfinite(d)) return std::nullopt;
    return stage_.push(d);
  }
  std::size_t warmup_period() const { return stage_.period(); }

 private:
  explicit HeikinAshiOscillator(const Ema& stage) : stage_(stage) {}

  HeikinAshiChart chart_;
  Ema stage_;
};

}  // namespace

FactoryResult build_HeikinAshiOscillator(const Params& p) {
  return build_with<Usize>(p, &HeikinAshiOscillator::create);
}

}  // namespace zk
