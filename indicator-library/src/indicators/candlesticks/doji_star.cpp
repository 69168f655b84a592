#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A doji beyond the close of a long bar, on the far side of its move: below a
// falling bar's close (+1), above a rising bar's close (-1).
double doji_star(const Candle& b1, const Candle& b2) {
  const double range1 = candle_range(b1);
  if (!(range1 > 0.0 && candle_body(b1) >= 0.5 * range1 && is_doji(b2))) return 0.0;
  return pattern_sign(body_top(b2) < b1.close && bearish(b1), body_bottom(b2) > b1.close && bullish(b1));
}

}  // namespace

FactoryResult build_DojiStar(const Params& p) { return build_pattern<&doji_star>(p); }

}  // namespace zk
