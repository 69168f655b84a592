#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Three falling bearish bars, each opening at the close before it within a
// thousandth of the price.
double identical_three_crows(const Candle& b1, const Candle& b2, const Candle& b3) {
  return bearish(b1) && bearish(b2) && bearish(b3) && b1.close > b2.close && b2.close > b3.close &&
                 near_price(b2.open, b1.close) && near_price(b3.open, b2.close)
             ? -1.0
             : 0.0;
}

}  // namespace

FactoryResult build_IdenticalThreeCrows(const Params& p) { return build_pattern<&identical_three_crows>(p); }

}  // namespace zk
