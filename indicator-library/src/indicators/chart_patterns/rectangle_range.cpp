#include "chart_patterns/formation.hpp"

namespace zk {
namespace {

// Highs at one level and lows at one level: the newest pivot tests one edge
// of the range, and the move back from it is expected.
double rectangle_range(Pivots p) {
  if (!same_level(p[0], p[2]) || !same_level(p[1], p[3])) return 0.0;
  return toward_reversal(p[3]);
}

}  // namespace

FactoryResult build_RectangleRange(const Params& p) { return build_swing_pattern<4, &rectangle_range>(p); }

}  // namespace zk
