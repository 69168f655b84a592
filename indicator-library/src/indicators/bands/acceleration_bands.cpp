#include "blocks/band_lines.hpp"
#include "averages/sma.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Simple averages of the high and the low, each stretched away from the bar by
// the bar's relative range r = (h - l) / (h + l), around the average close.
//
// The three averages advance together on every valid candle, except that a
// stretched price which overflows is refused by its own average alone: from
// then on that average covers other bars than the two others. This happens
// only for prices near the largest double and is kept as the kind's rule.
class AccelerationBands : public BandOutputs {
 public:
  // The factor is checked before the window length.
  static Result<AccelerationBands, IndicatorError> create(std::size_t period, double factor) {
    if (!finite_positive(factor)) return IndicatorError::non_positive_multiplier();
    auto high = Sma::create(period);
    if (!high) return high.error();
    auto close = Sma::create(period);
    auto low = Sma::create(period);
    return AccelerationBands(std::move(*high), std::move(*close), std::move(*low), factor);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double sum = c.high + c.low;
    const double r = sum == 0.0 ? 0.0 : (c.high - c.low) / sum;
    const auto upper = high_.push(std::fma(factor_, r, 1.0) * c.high);
    const auto middle = close_.push(c.close);
    const auto lower = low_.push(std::fma(-factor_, r, 1.0) * c.low);
    if (!upper || !middle || !lower) return std::nullopt;
    return give({*upper, *middle, *lower});
  }
  std::size_t warmup_period() const { return close_.period(); }

 private:
  AccelerationBands(Sma high, Sma close, Sma low, double factor)
      : high_(std::move(high)), close_(std::move(close)), low_(std::move(low)), factor_(factor) {}

  Sma high_;   // of the stretched highs
  Sma close_;
  Sma low_;    // of the stretched lows
  double factor_;
};

}  // namespace

FactoryResult build_AccelerationBands(const Params& p) {
  return build_with<Usize, F64>(p, &AccelerationBands::create);
}

}  // namespace zk
