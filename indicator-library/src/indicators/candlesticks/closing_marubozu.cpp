#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A body of at least 70 % of the range with no shadow at the closing end.
double closing_marubozu(const Candle& b) {
  const double range = candle_range(b);
  if (!(range > 0.0 && candle_body(b) >= 0.7 * range)) return 0.0;
  return pattern_sign(b.high - b.close <= 0.05 * range && bullish(b), bearish(b) && b.close - b.low <= 0.05 * range);
}

}  // namespace

FactoryResult build_ClosingMarubozu(const Params& p) { return build_pattern<&closing_marubozu>(p); }

}  // namespace zk
