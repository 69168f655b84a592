#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The pullback bar closes inside the gap between the first close and the
// second open, so the gap stays partly open. The first bar's colour picks the
// side that is tested.
double tasuki_gap(const Candle& b1, const Candle& b2, const Candle& b3) {
  if (bullish(b1)) return rising_gap_pullback(b1, b2, b3) && b1.close < b3.close && b3.close < b2.open ? 1.0 : 0.0;
  return falling_gap_pullback(b1, b2, b3) && b2.open < b3.close && b3.close < b1.close ? -1.0 : 0.0;
}

}  // namespace

FactoryResult build_TasukiGap(const Params& p) { return build_pattern<&tasuki_gap>(p); }

}  // namespace zk
