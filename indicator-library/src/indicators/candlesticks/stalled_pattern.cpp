#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Two long rising bullish bars, then a small one that opens near the second
// close: the advance stalls.
double stalled_pattern(const Candle& b1, const Candle& b2, const Candle& b3) {
  const double range3 = candle_range(b3);
  return strong_move(b1, b1.close - b1.open) && strong_move(b2, b2.close - b2.open) && range3 > 0.0 &&
                 bullish(b3) && b1.close < b2.close && b2.close < b3.close && b3.close - b3.open <= 0.3 * range3 &&
                 b3.open >= b2.close - 0.1 * candle_range(b2)
             ? -1.0
             : 0.0;
}

}  // namespace

FactoryResult build_StalledPattern(const Params& p) { return build_pattern<&stalled_pattern>(p); }

}  // namespace zk
