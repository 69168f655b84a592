#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A doji left alone by gaps on both sides between the ranges. The doji is
// judged against its price level (open and close within a thousandth), not
// against its range.
double abandoned_baby(const Candle& b1, const Candle& b2, const Candle& b3) {
  if (!near_price(b2.close, b2.open)) return 0.0;
  return pattern_sign(bearish(b1) && gap_down(b1, b2) && bullish(b3) && gap_up(b2, b3),
                      bullish(b1) && gap_up(b1, b2) && bearish(b3) && gap_down(b2, b3));
}

}  // namespace

FactoryResult build_AbandonedBaby(const Params& p) { return build_pattern<&abandoned_baby>(p); }

}  // namespace zk
