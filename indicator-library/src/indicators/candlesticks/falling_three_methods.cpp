#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A long bearish bar, three smaller bars of any colour within its range, then
// a bearish bar closing below the first close.
double falling_three_methods(const Candle& b1, const Candle& b2, const Candle& b3, const Candle& b4,
                             const Candle& b5) {
  return three_methods_hold(b1, b1.open - b1.close, b2, b3, b4) && bearish(b5) && b5.close < b1.close ? -1.0
                                                                                                      : 0.0;
}

}  // namespace

FactoryResult build_FallingThreeMethods(const Params& p) { return build_pattern<&falling_three_methods>(p); }

}  // namespace zk
