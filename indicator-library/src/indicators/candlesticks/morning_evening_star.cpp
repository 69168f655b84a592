#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A star with a body at most half of each neighbour's (no gaps asked), then a
// bar of the other colour from the first that closes past the first body's
// midpoint.
double morning_evening_star(const Candle& b1, const Candle& b2, const Candle& b3) {
  const double star = candle_body(b2) + candle_body(b2);
  if (!(b3.close != b3.open && b1.close != b1.open && star <= candle_body(b1) && star <= candle_body(b3))) return 0.0;
  const double middle = body_midpoint(b1);
  return pattern_sign(bullish(b3) && bearish(b1) && b3.close > middle,
                      b3.close < middle && bearish(b3) && bullish(b1));
}

}  // namespace

FactoryResult build_MorningEveningStar(const Params& p) { return build_pattern<&morning_evening_star>(p); }

}  // namespace zk
