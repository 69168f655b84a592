#include <algorithm>

#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

constexpr double kPenetration = 0.5;  // of the first body

// A long bullish bar, three small bodies (the first gapping above its close)
// whose lows hold above the retracement limit, then a bullish bar closing
// above every high.
double mat_hold(const Candle& b1, const Candle& b2, const Candle& b3, const Candle& b4, const Candle& b5) {
  const double move1 = b1.close - b1.open;
  const double small = 0.5 * move1;
  return strong_move(b1, move1) && candle_body(b2) <= small && candle_body(b3) <= small &&
                 candle_body(b4) <= small && body_bottom(b2) > b1.close &&
                 std::min({b2.low, b3.low, b4.low}) > b1.close - move1 * kPenetration &&
                 b5.close > std::max({b1.high, b2.high, b3.high, b4.high}) && bullish(b5)
             ? 1.0
             : 0.0;
}

}  // namespace

FactoryResult build_MatHold(const Params& p) { return build_pattern<&mat_hold>(p); }

}  // namespace zk
