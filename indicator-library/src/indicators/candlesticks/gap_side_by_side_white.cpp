#include <cmath>

#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Two bullish bars of similar size (neither body more than twice the other)
// opening at nearly the same price, their bodies gapped away from the first
// bar's body: above it (+1) or below it (-1).
double gap_side_by_side_white(const Candle& b1, const Candle& b2, const Candle& b3) {
  const double range2 = candle_range(b2);
  const double body2 = candle_body(b2);
  const double body3 = candle_body(b3);
  if (!(range2 > 0.0 && bullish(b2) && bullish(b3) && std::fabs(b3.open - b2.open) <= 0.1 * range2 &&
        body2 <= body3 + body3 && body3 <= body2 + body2))
    return 0.0;
  return pattern_sign(body_gap_up(b1, b2), body_gap_down(b1, b2));
}

}  // namespace

FactoryResult build_GapSideBySideWhite(const Params& p) { return build_pattern<&gap_side_by_side_white>(p); }

}  // namespace zk
