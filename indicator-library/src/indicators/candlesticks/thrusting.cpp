#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The bullish bar closes well into the first body, but below its midpoint.
double thrusting(const Candle& b1, const Candle& b2) {
  return neck_setup(b1, b2) && b2.close > b1.close + (b1.open - b1.close) * 0.1 && b2.close < body_midpoint(b1)
             ? -1.0
             : 0.0;
}

}  // namespace

FactoryResult build_Thrusting(const Params& p) { return build_pattern<&thrusting>(p); }

}  // namespace zk
