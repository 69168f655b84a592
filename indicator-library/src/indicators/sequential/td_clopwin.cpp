#include "blocks/candle_terms.hpp"
#include "sequential/bar_setup.hpp"

namespace zk {
namespace {

// A bar that opens and closes within the previous bar's body, bounds
// included: a buy when it closes at or above its open, else a sell.
double clopwin(const Candle& p, const Candle& c) {
  const double bottom = body_bottom(p);
  const double top = body_top(p);
  const bool within = c.open >= bottom && c.open <= top && c.close >= bottom && c.close <= top;
  return bar_signal(within && c.close >= c.open, within && c.close < c.open);
}

}  // namespace

FactoryResult build_TdClopwin(const Params& p) { return build_pattern<&clopwin>(p); }

}  // namespace zk
