#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Two bars of one colour with a gap between the first close and the second
// open, two more bars stepping on in that direction (the third of any colour),
// then a bar of the other colour closing inside the gap.
double breakaway(const Candle& b1, const Candle& b2, const Candle& b3, const Candle& b4, const Candle& b5) {
  return pattern_sign(
      bearish(b1) && bearish(b2) && b2.open < b1.close && b3.high < b2.high && b3.low < b2.low &&
          b4.high < b3.high && b4.low < b3.low && bearish(b4) && bullish(b5) && b2.open < b5.close &&
          b5.close < b1.close,
      bullish(b1) && bullish(b2) && b2.open > b1.close && b3.high > b2.high && b3.low > b2.low &&
          b4.high > b3.high && b4.low > b3.low && bullish(b4) && bearish(b5) && b1.close < b5.close &&
          b5.close < b2.open);
}

}  // namespace

FactoryResult build_Breakaway(const Params& p) { return build_pattern<&breakaway>(p); }

}  // namespace zk
