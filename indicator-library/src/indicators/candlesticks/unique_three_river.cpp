#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A long bearish bar, a bearish bar inside its body that reaches a new low,
// then a small bullish bar that stays below the second close.
double unique_three_river(const Candle& b1, const Candle& b2, const Candle& b3) {
  return bearish(b1) && b1.open - b1.close >= 0.5 * candle_range(b1) && bearish(b2) && b2.open <= b1.open &&
                 b2.close >= b1.close && b2.low < b1.low && bullish(b3) &&
                 b3.close - b3.open <= 0.3 * candle_range(b3) && b3.high <= b2.close
             ? 1.0
             : 0.0;
}

}  // namespace

FactoryResult build_UniqueThreeRiver(const Params& p) { return build_pattern<&unique_three_river>(p); }

}  // namespace zk
