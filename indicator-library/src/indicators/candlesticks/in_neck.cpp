#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The bullish bar closes at or just above the bearish close: at most a tenth
// of the first body into it.
double in_neck(const Candle& b1, const Candle& b2) {
  return neck_setup(b1, b2) && b2.close >= b1.close && b2.close <= b1.close + (b1.open - b1.close) * 0.1 ? -1.0
                                                                                                          : 0.0;
}

}  // namespace

FactoryResult build_InNeck(const Params& p) { return build_pattern<&in_neck>(p); }

}  // namespace zk
