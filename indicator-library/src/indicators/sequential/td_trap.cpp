#include "sequential/bar_setup.hpp"

namespace zk {
namespace {

// A bar strictly inside the bar before it, then a close beyond it: out
// above is a buy, out below a sell. A shared high or low is not inside.
double trap(const Candle& a, const Candle& b, const Candle& c) {
  const bool inside = a.high < b.high && a.low > b.low;
  return bar_signal(inside && c.close > a.high, inside && c.close < a.low);
}

}  // namespace

FactoryResult build_TdTrap(const Params& p) { return build_bar_setup<2, &trap>(p); }

}  // namespace zk
