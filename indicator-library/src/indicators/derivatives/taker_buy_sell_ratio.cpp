#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Aggressive buying over aggressive selling; 0 when no taker sold.
double taker_buy_sell_ratio(const DerivativesTick& t) {
  return t.taker_sell_volume == 0.0 ? 0.0 : t.taker_buy_volume / t.taker_sell_volume;
}

}  // namespace

FactoryResult build_TakerBuySellRatio(const Params& p) { return build_tick_formula<&taker_buy_sell_ratio>(p); }

}  // namespace zk
