#include <cmath>

#include "averages/ema.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/window_extreme.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The stochastic momentum index: the close's distance from the middle of the
// last p candles' range and that range, each smoothed twice exponentially
// (s1, then s2), as 100 × distance over half the range. A smoothed range that
// is not positive repeats the latest value.
class Smi {
 public:
  static Result<Smi, IndicatorError> create(std::size_t period, std::size_t s1, std::size_t s2) {
    if (period == 0 || s1 == 0 || s2 == 0) return IndicatorError::zero_period();
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    auto first = Ema::create(s1);
    if (!first) return first.error();
    auto second = Ema::create(s2);
    if (!second) return second.error();
    return Smi(period, *first, *second);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto e = range_.push_extremes(c.high, c.low);
    if (!e) return std::nullopt;
    const double distance = c.close - price_midpoint(e->highest, e->lowest);
    const double range = e->highest - e->lowest;
    const auto d1 = advance(distance1_, distance);
    const auto r1 = advance(range1_, range);
    const auto d2 = d1 ? advance(distance2_, *d1) : std::nullopt;
    const auto r2 = r1 ? advance(range2_, *r1) : std::nullopt;
    if (!d2 || !r2) return std::nullopt;
    if (*r2 <= 0.0) return again(value_);
    return kept(value_, (*d2 * 100.0) / (*r2 * 0.5));
  }
  std::size_t warmup_period() const {
    return range_.period() + distance1_.period() + distance2_.period() - 2;
  }

 private:
  Smi(std::size_t period, const Ema& first, const Ema& second)
      : range_(period), distance1_(first), distance2_(second), range1_(first), range2_(second) {}

  // A stage takes only finite input.
  static std::optional<double> advance(Ema& stage, double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return stage.push(x);
  }

  std::optional<double> value_;
  WindowRange<TieGoesTo::Newest> range_;  // of the last p candles
  Ema distance1_;
  Ema distance2_;
  Ema range1_;
  Ema range2_;
};

}  // namespace

FactoryResult build_Smi(const Params& p) { return build_with<Usize, Usize, Usize>(p, &Smi::create); }

}  // namespace zk
