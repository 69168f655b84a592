#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A long bullish bar, three smaller bars of any colour within its range, then
// a bullish bar closing above the first close.
double rising_three_methods(const Candle& b1, const Candle& b2, const Candle& b3, const Candle& b4,
                            const Candle& b5) {
  return three_methods_hold(b1, b1.close - b1.open, b2, b3, b4) && bullish(b5) && b5.close > b1.close ? 1.0 : 0.0;
}

}  // namespace

FactoryResult build_RisingThreeMethods(const Params& p) { return build_pattern<&rising_three_methods>(p); }

}  // namespace zk
