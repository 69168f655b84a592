#include <cmath>

#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The bullish bar closes at the first bar's low, within 5 % of its range.
double on_neck(const Candle& b1, const Candle& b2) {
  return neck_setup(b1, b2) && std::fabs(b2.close - b1.low) <= candle_range(b1) * 0.05 ? -1.0 : 0.0;
}

}  // namespace

FactoryResult build_OnNeck(const Params& p) { return build_pattern<&on_neck>(p); }

}  // namespace zk
