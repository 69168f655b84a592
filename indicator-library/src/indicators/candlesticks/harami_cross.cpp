#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A doji held within the body of a bar that is no doji itself, both ends of
// that body included. The sign follows the first bar alone: +1 after a
// bearish bar and -1 after any other, a flat one included.
double harami_cross(const Candle& b1, const Candle& b2) {
  if (is_doji(b1) || !is_doji(b2)) return 0.0;
  const double top = body_top(b1);
  const double bottom = body_bottom(b1);
  if (!(b2.open >= bottom && b2.open <= top && b2.close >= bottom && b2.close <= top)) return 0.0;
  return b1.open > b1.close ? 1.0 : -1.0;
}

}  // namespace

FactoryResult build_HaramiCross(const Params& p) { return build_pattern<&harami_cross>(p); }

}  // namespace zk
