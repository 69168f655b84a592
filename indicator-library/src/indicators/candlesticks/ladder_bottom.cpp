#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Three falling bearish bars, a fourth bearish bar with an upper shadow, then
// a bullish bar opening above the fourth open.
double ladder_bottom(const Candle& b1, const Candle& b2, const Candle& b3, const Candle& b4, const Candle& b5) {
  return bearish(b1) && bearish(b2) && bearish(b3) && b1.open > b2.open && b2.open > b3.open &&
                 b1.close > b2.close && b2.close > b3.close && bearish(b4) && b4.high > b4.open && bullish(b5) &&
                 b5.open > b4.open
             ? 1.0
             : 0.0;
}

}  // namespace

FactoryResult build_LadderBottom(const Params& p) { return build_pattern<&ladder_bottom>(p); }

}  // namespace zk
