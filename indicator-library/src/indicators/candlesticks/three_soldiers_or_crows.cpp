/*
 * Scores three bars +1 for rising bullish soldiers or -1 for falling bearish crows, each bar
 * opening within the body before it, else 0.
 */
#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

double three_soldiers_or_crows(const Candle& b1, const Candle& b2, const Candle& b3) {
  return pattern_sign(three_soldiers(b1, b2, b3), three_crows(b1, b2, b3));
}

}  // namespace

FactoryResult build_ThreeSoldiersOrCrows(const Params& p) { return build_pattern<&three_soldiers_or_crows>(p); }

}  // namespace zk
