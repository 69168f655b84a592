#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Two bars that are nearly all body, of opposite colours, with a gap between
// their ranges; the second bar's colour gives the sign.
double kicking(const Candle& b1, const Candle& b2) {
  if (!(nearly_all_body(b1) && nearly_all_body(b2))) return 0.0;
  return pattern_sign(bearish(b1) && bullish(b2) && gap_up(b1, b2), bullish(b1) && bearish(b2) && gap_down(b1, b2));
}

}  // namespace

FactoryResult build_Kicking(const Params& p) { return build_pattern<&kicking>(p); }

}  // namespace zk
