#include <algorithm>

#include "sequential/bar_setup.hpp"

namespace zk {
namespace {

// A bar that opens and closes within the previous bar's body, bounds
// included: a buy when it closes at or above its open, else a sell.
double clopwin(const Candle& p, const Candle& c) {
  const double bottom = std::min(p.open, p.close);
  const double top = std::max(p.open, p.close);
  const bool within = c.open >= bottom && c.open <= top && c.close >= bottom && c.close <= top;
  return bar_signal(within && c.close >= c.open, within && c.close < c.open);
}

}  // namespace

FactoryResult build_TdClopwin(const Params& p) { return build_bar_setup<1, &clopwin>(p); }

}  // namespace zk
