#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Matching lows (+1) or matching highs (-1) within a thousandth of the price,
// whatever the bars' colours; lows are tested first.
double tweezer(const Candle& b1, const Candle& b2) {
  return pattern_sign(near_price(b2.low, b1.low), near_price(b2.high, b1.high));
}

}  // namespace

FactoryResult build_Tweezer(const Params& p) { return build_pattern<&tweezer>(p); }

}  // namespace zk
