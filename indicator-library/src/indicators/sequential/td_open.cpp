#include "sequential/bar_setup.hpp"

namespace zk {
namespace {

// An open beyond the previous bar's range that trades back into it: below
// the previous low and back above it is a buy, the mirror a sell.
double open_rule(const Candle& p, const Candle& c) {
  return bar_signal(c.open < p.low && c.high > p.low, c.open > p.high && c.low < p.high);
}

}  // namespace

FactoryResult build_TdOpen(const Params& p) { return build_pattern<&open_rule>(p); }

}  // namespace zk
