#include "sequential/bar_setup.hpp"

namespace zk {
namespace {

// A lower close with more buying pressure (close - low) and less selling
// pressure (high - close) than the previous bar is a buy; a higher close with
// the reverse, a sell.
double differential(const Candle& p, const Candle& c) {
  const double buying = c.close - c.low;
  const double selling = c.high - c.close;
  const double previous_buying = p.close - p.low;
  const double previous_selling = p.high - p.close;
  return bar_signal(c.close < p.close && buying > previous_buying && selling < previous_selling,
                c.close > p.close && buying < previous_buying && selling > previous_selling);
}

}  // namespace

FactoryResult build_TdDifferential(const Params& p) { return build_pattern<&differential>(p); }

}  // namespace zk
