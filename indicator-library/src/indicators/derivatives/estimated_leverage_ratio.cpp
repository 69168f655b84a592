#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Open interest over the positions held, shorts first; 0 while no position is
// held.
double estimated_leverage_ratio(const DerivativesTick& t) {
  const double positions = t.short_size + t.long_size;
  return positions > 0.0 ? t.open_interest / positions : 0.0;
}

}  // namespace

FactoryResult build_EstimatedLeverageRatio(const Params& p) { return build_tick_formula<&estimated_leverage_ratio>(p); }

}  // namespace zk
