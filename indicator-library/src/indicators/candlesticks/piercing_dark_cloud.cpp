#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A bar opening beyond the first bar's range and closing back into its body,
// past the body's midpoint but not through it: the piercing line (+1) and
// the dark cloud cover (-1).
double piercing_dark_cloud(const Candle& b1, const Candle& b2) {
  const double middle = body_midpoint(b1);
  return pattern_sign(
      b2.open < b1.low && bullish(b2) && bearish(b1) && b2.close < b1.open && b2.close > middle,
      b2.open > b1.high && bearish(b2) && bullish(b1) && b2.close > b1.open && b2.close < middle);
}

}  // namespace

FactoryResult build_PiercingDarkCloud(const Params& p) { return build_pattern<&piercing_dark_cloud>(p); }

}  // namespace zk
