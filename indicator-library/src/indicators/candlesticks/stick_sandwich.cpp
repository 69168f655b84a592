#include <cmath>

#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A bullish bar between two bearish bars that close at nearly the same price
// (within a tenth of the first range).
double stick_sandwich(const Candle& b1, const Candle& b2, const Candle& b3) {
  return bearish(b1) && bullish(b2) && b2.low > b1.close && bearish(b3) &&
                 std::fabs(b3.close - b1.close) <= 0.1 * candle_range(b1)
             ? 1.0
             : 0.0;
}

}  // namespace

FactoryResult build_StickSandwich(const Params& p) { return build_pattern<&stick_sandwich>(p); }

}  // namespace zk
