#include "sequential/bar_setup.hpp"

namespace zk {
namespace {

// A lower close that hides an up bar with a new low is a buy; a higher close
// that hides a down bar with a new high, a sell.
double camouflage(const Candle& p, const Candle& c) {
  return bar_signal(c.close < p.close && c.close > c.open && c.low < p.low,
                c.close > p.close && c.close < c.open && c.high > p.high);
}

}  // namespace

FactoryResult build_TdCamouflage(const Params& p) { return build_pattern<&camouflage>(p); }

}  // namespace zk
