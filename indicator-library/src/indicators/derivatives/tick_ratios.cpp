#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// a / b, or 0 when b is exactly 0.
double ratio_or_zero(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// Open interest over the sum of two of the tick's amounts, added in the order
// given; 0 unless that sum is above 0.
double open_interest_over(const DerivativesTick& t, double first, double second) {
  const double amount = first + second;
  return amount > 0.0 ? t.open_interest / amount : 0.0;
}

double long_short_ratio(const DerivativesTick& t) { return ratio_or_zero(t.long_size, t.short_size); }
double taker_buy_sell_ratio(const DerivativesTick& t) {
  return ratio_or_zero(t.taker_buy_volume, t.taker_sell_volume);
}
// Open interest per unit of the step's taker volume.
double oi_to_volume_ratio(const DerivativesTick& t) {
  return open_interest_over(t, t.taker_sell_volume, t.taker_buy_volume);
}
// Open interest per unit of the positions held.
double estimated_leverage_ratio(const DerivativesTick& t) { return open_interest_over(t, t.short_size, t.long_size); }

}  // namespace

FactoryResult build_LongShortRatio(const Params& p) { return build_tick_formula<&long_short_ratio>(p); }
FactoryResult build_TakerBuySellRatio(const Params& p) { return build_tick_formula<&taker_buy_sell_ratio>(p); }
FactoryResult build_OiToVolumeRatio(const Params& p) { return build_tick_formula<&oi_to_volume_ratio>(p); }
FactoryResult build_EstimatedLeverageRatio(const Params& p) { return build_tick_formula<&estimated_leverage_ratio>(p); }

}  // namespace zk
