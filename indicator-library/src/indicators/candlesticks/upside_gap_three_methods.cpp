#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The pullback bar closes inside the first body, closing the gap; the signal
// is the continuation upwards.
double upside_gap_three_methods(const Candle& b1, const Candle& b2, const Candle& b3) {
  return rising_gap_pullback(b1, b2, b3) && b1.open < b3.close && b3.close < b1.close ? 1.0 : 0.0;
}

}  // namespace

FactoryResult build_UpsideGapThreeMethods(const Params& p) { return build_pattern<&upside_gap_three_methods>(p); }

}  // namespace zk
