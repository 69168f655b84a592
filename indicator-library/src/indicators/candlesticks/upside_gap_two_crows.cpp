#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The third bar opens above the second and engulfs it, yet closes above the
// first close, so the gap stays open.
double upside_gap_two_crows(const Candle& b1, const Candle& b2, const Candle& b3) {
  return two_crows_setup(b1, b2) && bearish(b3) && b3.open > b2.open && b1.close < b3.close && b3.close < b2.close
             ? -1.0
             : 0.0;
}

}  // namespace

FactoryResult build_UpsideGapTwoCrows(const Params& p) { return build_pattern<&upside_gap_two_crows>(p); }

}  // namespace zk
