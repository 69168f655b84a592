#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

constexpr double kPenetration = 0.3;  // of the first body

// A long bearish bar, a doji below its close, then a bullish bar whose body
// gaps up from the doji's and that closes well into the first body.
double morning_doji_star(const Candle& b1, const Candle& b2, const Candle& b3) {
  const double move1 = b1.open - b1.close;
  return strong_move(b1, move1) && is_doji(b2) && body_gap_up(b2, b3) && bullish(b3) && body_top(b2) < b1.close &&
                 b3.close > b1.close + move1 * kPenetration
             ? 1.0
             : 0.0;
}

}  // namespace

FactoryResult build_MorningDojiStar(const Params& p) { return build_pattern<&morning_doji_star>(p); }

}  // namespace zk
