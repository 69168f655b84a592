#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Two long bars of opposite colours around a small one. Body shares are
// true quotients here, so a middle bar with no range counts as small without
// dividing by zero.
double tower_top_bottom(const Candle& b1, const Candle& b2, const Candle& b3) {
  const double range1 = candle_range(b1);
  const double range2 = candle_range(b2);
  const double range3 = candle_range(b3);
  if (!(range1 > 0.0 && candle_body(b1) / range1 >= 0.5 && range3 > 0.0 && candle_body(b3) / range3 >= 0.5 &&
        (range2 == 0.0 || candle_body(b2) / range2 <= 0.3)))
    return 0.0;
  return pattern_sign(bearish(b1) && bullish(b3), bullish(b1) && bearish(b3));
}

}  // namespace

FactoryResult build_TowerTopBottom(const Params& p) { return build_pattern<&tower_top_bottom>(p); }

}  // namespace zk
