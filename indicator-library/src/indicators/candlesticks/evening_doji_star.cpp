#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

constexpr double kPenetration = 0.3;  // of the first body

// A long bullish bar, a doji above its close, then a bearish bar whose body
// gaps down from the doji's and that closes well into the first body.
double evening_doji_star(const Candle& b1, const Candle& b2, const Candle& b3) {
  const double move1 = b1.close - b1.open;
  return strong_move(b1, move1) && is_doji(b2) && body_gap_down(b2, b3) && bearish(b3) &&
                 body_bottom(b2) > b1.close && b3.close < b1.close - move1 * kPenetration
             ? -1.0
             : 0.0;
}

}  // namespace

FactoryResult build_EveningDojiStar(const Params& p) { return build_pattern<&evening_doji_star>(p); }

}  // namespace zk
