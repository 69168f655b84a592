#include "sequential/bar_setup.hpp"

namespace zk {
namespace {

// A bar a strictly inside the bar b before it, then a close beyond a: out
// above is a buy, out below a sell. A shared high or low is not inside.
double trap(const Candle& b, const Candle& a, const Candle& c) {
  const bool inside = a.high < b.high && a.low > b.low;
  return bar_signal(inside && c.close > a.high, inside && c.close < a.low);
}

}  // namespace

FactoryResult build_TdTrap(const Params& p) { return build_pattern<&trap>(p); }

}  // namespace zk
