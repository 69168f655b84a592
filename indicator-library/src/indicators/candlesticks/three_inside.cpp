#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A harami confirmed by a third bar closing beyond the first bar's open.
double three_inside(const Candle& b1, const Candle& b2, const Candle& b3) {
  return confirmed_by_third(harami_rule(b1, b2), b3, b1.open);
}

}  // namespace

FactoryResult build_ThreeInside(const Params& p) { return build_pattern<&three_inside>(p); }

}  // namespace zk
