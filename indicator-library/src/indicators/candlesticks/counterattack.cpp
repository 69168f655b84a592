#include <cmath>

#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

constexpr double kCloseTolerance = 0.05;  // of the mean of the two ranges

// Two bars of opposite colours, each at least half body, closing at nearly
// the same price; the second bar's colour gives the sign.
double counterattack(const Candle& b1, const Candle& b2) {
  const double range1 = candle_range(b1);
  const double range2 = candle_range(b2);
  if (!(candle_body(b1) >= 0.5 * range1 && candle_body(b2) >= 0.5 * range2 &&
        std::fabs(b2.close - b1.close) <= (range1 + range2) * (kCloseTolerance * 0.5)))
    return 0.0;
  return pattern_sign(bullish(b2) && bearish(b1), bearish(b2) && bullish(b1));
}

}  // namespace

FactoryResult build_Counterattack(const Params& p) { return build_pattern<&counterattack>(p); }

}  // namespace zk
