#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// An engulfing pair confirmed by a third bar closing beyond the second close.
double three_outside(const Candle& b1, const Candle& b2, const Candle& b3) {
  return confirmed_by_third(engulfing_rule(b1, b2), b3, b2.close);
}

}  // namespace

FactoryResult build_ThreeOutside(const Params& p) { return build_pattern<&three_outside>(p); }

}  // namespace zk
