#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Open interest over the step's taker volume, sells first; 0 on a step
// without taker volume.
double oi_to_volume_ratio(const DerivativesTick& t) {
  const double volume = t.taker_sell_volume + t.taker_buy_volume;
  return volume > 0.0 ? t.open_interest / volume : 0.0;
}

}  // namespace

FactoryResult build_OiToVolumeRatio(const Params& p) { return build_tick_formula<&oi_to_volume_ratio>(p); }

}  // namespace zk
