#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Three soldiers (or crows) struck by a fourth bar of the other colour that
// opens beyond the third close and closes beyond the first open; the sign is
// that of the first three bars.
double three_line_strike(const Candle& b1, const Candle& b2, const Candle& b3, const Candle& b4) {
  return pattern_sign(
      three_soldiers(b1, b2, b3) && bearish(b4) && b4.open > b3.close && b4.close < b1.open,
      three_crows(b1, b2, b3) && bullish(b4) && b4.open < b3.close && b4.close > b1.open);
}

}  // namespace

FactoryResult build_ThreeLineStrike(const Params& p) { return build_pattern<&three_line_strike>(p); }

}  // namespace zk
