#include "sequential/bar_setup.hpp"

namespace zk {
namespace {

// An open at or beyond the previous close that drives through the previous
// range: through the high is a buy, through the low a sell.
double propulsion(const Candle& p, const Candle& c) {
  return bar_signal(c.open >= p.close && c.close > p.high, c.open <= p.close && c.close < p.low);
}

}  // namespace

FactoryResult build_TdPropulsion(const Params& p) { return build_pattern<&propulsion>(p); }

}  // namespace zk
