#include <cmath>

#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Two bars of opposite colours opening at nearly the same price (within 5 %
// of the first range), the second a long bar that opens at its own extreme
// and runs the other way.
double separating_lines(const Candle& b1, const Candle& b2) {
  const double range1 = candle_range(b1);
  const double range2 = candle_range(b2);
  if (!(range2 > 0.0 && range1 > 0.0 && std::fabs(b2.open - b1.open) <= 0.05 * range1 &&
        candle_body(b2) >= 0.5 * range2))
    return 0.0;
  return pattern_sign(b2.open - b2.low <= 0.05 * range2 && bullish(b2) && bearish(b1),
                      bearish(b2) && bullish(b1) && b2.high - b2.open <= 0.05 * range2);
}

}  // namespace

FactoryResult build_SeparatingLines(const Params& p) { return build_pattern<&separating_lines>(p); }

}  // namespace zk
