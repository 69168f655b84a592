#include <array>
#include <span>
#include <string_view>

#include "averages/atr.hpp"
#include "blocks/midpoint.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Bands at a multiple of the average true range around the bar's midpoint.
// A final band holds its level until the basic band tightens past it or the
// previous close broke through it; the direction turns only on a close
// strictly beyond the band of the other side. The value is the lower band in
// an up run and the upper band in a down run.
class SuperTrend {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"value", "direction"};

  static Result<SuperTrend, IndicatorError> create(std::size_t period, double multiplier) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto atr = Atr::create(period);
    if (!atr) return atr.error();
    return SuperTrend(*atr, multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto atr = atr_.push(c);
    if (!atr) return std::nullopt;
    const double d = *atr * multiplier_;
    const double m = price_midpoint(c.high, c.low);
    const double basic_upper = m + d;
    const double basic_lower = m - d;
    Bands b{basic_upper, basic_lower, c.close, 1.0};
    if (previous_) {
      const Bands& p = *previous_;
      b.upper = basic_upper < p.upper || p.close > p.upper ? basic_upper : p.upper;
      b.lower = basic_lower > p.lower || p.close < p.lower ? basic_lower : p.lower;
      if (p.direction < 0.0) {
        b.direction = c.close > b.upper ? 1.0 : -1.0;
      } else {
        b.direction = c.close < b.lower ? -1.0 : 1.0;
      }
    }
    previous_ = b;
    return value();
  }
  std::size_t warmup_period() const { return atr_.period(); }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = value();
    out[1] = previous_->direction;
  }

 private:
  struct Bands {
    double upper;
    double lower;
    double close;
    double direction;
  };

  SuperTrend(Atr atr, double multiplier) : atr_(atr), multiplier_(multiplier) {}

  double value() const { return previous_->direction > 0.0 ? previous_->lower : previous_->upper; }

  Atr atr_;
  std::optional<Bands> previous_;
  double multiplier_;
};

}  // namespace

FactoryResult build_SuperTrend(const Params& p) { return build_with<Usize, F64>(p, &SuperTrend::create); }

}  // namespace zk
