#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A bearish bar with hardly any shadow (each within 5 % of a positive range).
bool shaved_bearish(const Candle& b) {
  const double range = candle_range(b);
  return range > 0.0 && bearish(b) && b.high - b.open <= 0.05 * range && b.close - b.low <= 0.05 * range;
}

// Two shaved bearish bars, a bearish bar that opens below the second close
// but reaches above it, and a bearish bar that opens above that bar's high
// and closes below its low.
double concealing_baby_swallow(const Candle& b1, const Candle& b2, const Candle& b3, const Candle& b4) {
  return shaved_bearish(b1) && shaved_bearish(b2) && bearish(b3) && b3.open < b2.close && b3.high > b2.close &&
                 bearish(b4) && b4.open > b3.high && b4.close < b3.low
             ? 1.0
             : 0.0;
}

}  // namespace

FactoryResult build_ConcealingBabySwallow(const Params& p) { return build_pattern<&concealing_baby_swallow>(p); }

}  // namespace zk
