#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The kicking pattern signed by the longer body; equal bodies take the first
// bar's colour.
double kicking_by_length(const Candle& b1, const Candle& b2) {
  if (!(nearly_all_body(b1) && nearly_all_body(b2))) return 0.0;
  const double body1 = candle_body(b1);
  const double body2 = candle_body(b2);
  if (bullish(b2) && bearish(b1)) {
    if (!gap_up(b1, b2)) return 0.0;
    return body1 >= body2 ? -1.0 : 1.0;
  }
  if (bullish(b1) && bearish(b2) && gap_down(b1, b2)) return body1 >= body2 ? 1.0 : -1.0;
  return 0.0;
}

}  // namespace

FactoryResult build_KickingByLength(const Params& p) { return build_pattern<&kicking_by_length>(p); }

}  // namespace zk
