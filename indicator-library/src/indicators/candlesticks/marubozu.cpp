#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

constexpr double kMaxShadow = 0.05;  // of the range, on each side

// A bar that is nearly all body, signed by its colour.
double marubozu(const Candle& b) {
  const double range = candle_range(b);
  if (!(range > 0.0 && b.close != b.open && upper_shadow(b) <= kMaxShadow * range &&
        lower_shadow(b) <= kMaxShadow * range))
    return 0.0;
  return pattern_sign(bullish(b), bearish(b));
}

}  // namespace

FactoryResult build_Marubozu(const Params& p) { return build_pattern<&marubozu>(p); }

}  // namespace zk
