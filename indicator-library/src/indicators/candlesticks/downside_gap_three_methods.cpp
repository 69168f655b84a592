#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The pullback bar closes inside the first body, closing the gap; the signal
// is the continuation downwards.
double downside_gap_three_methods(const Candle& b1, const Candle& b2, const Candle& b3) {
  return falling_gap_pullback(b1, b2, b3) && b1.close < b3.close && b3.close < b1.open ? -1.0 : 0.0;
}

}  // namespace

FactoryResult build_DownsideGapThreeMethods(const Params& p) { return build_pattern<&downside_gap_three_methods>(p); }

}  // namespace zk
