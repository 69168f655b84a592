#include "blocks/candle_pattern.hpp"
#include "blocks/candle_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The signed body as a fraction of the range: +1 for a bar that runs from its
// low to its high, -1 for the reverse; 0 for a flat bar.
double balance_of_power(const Candle& b) {
  const double range = candle_range(b);
  return range == 0.0 ? 0.0 : (b.close - b.open) / range;
}

}  // namespace

FactoryResult build_BalanceOfPower(const Params& p) { return build_pattern<&balance_of_power>(p); }

}  // namespace zk
