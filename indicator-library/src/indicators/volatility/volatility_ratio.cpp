#include <optional>

#include "averages/atr.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The bar's true range over its exponential average S taken before the bar
// (0 while S is not above 0). S starts at the mean of the first N true ranges,
// which come from the second bar on, and then advances as
// S × (1 - α) + T × α with α = 2 / (N + 1): two products and a sum, not the
// fused step of the exponential stage.
class VolatilityRatio {
 public:
  // The recipe's own checks: zero, then the MAX_PERIOD bound.
  static Result<VolatilityRatio, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return VolatilityRatio(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!previous_close_) {
      previous_close_ = c.close;
      return std::nullopt;
    }
    const double tr = true_range(c, previous_close_);
    previous_close_ = c.close;
    if (!smoothed_) {
      seed_sum_ = seed_sum_ + tr;
      if (++seed_count_ == period_) smoothed_ = seed_sum_ / static_cast<double>(period_);
      return std::nullopt;
    }
    const double s = *smoothed_;
    const double value = s > 0.0 ? tr / s : 0.0;
    smoothed_ = s * (1.0 - alpha_) + tr * alpha_;
    return value;
  }
  std::size_t warmup_period() const { return period_ + 2; }

 private:
  explicit VolatilityRatio(std::size_t period)
      : period_(period), alpha_(2.0 / (static_cast<double>(period) + 1.0)) {}

  std::optional<double> previous_close_;
  std::optional<double> smoothed_;
  std::size_t period_;
  double alpha_;
  double seed_sum_ = 0.0;
  std::size_t seed_count_ = 0;
};

}  // namespace

FactoryResult build_VolatilityRatio(const Params& p) { return build_with<Usize>(p, &VolatilityRatio::create); }

}  // namespace zk
