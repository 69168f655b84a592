#include "chart_patterns/formation.hpp"

namespace zk {
namespace {

// Two highs (lows) at one level around a swing; the swing between them is not
// tested.
double double_top_bottom(Pivots p) {
  if (!same_level(p[0], p[2])) return 0.0;
  return toward_reversal(p[2]);
}

}  // namespace

FactoryResult build_DoubleTopBottom(const Params& p) { return build_swing_pattern<3, &double_top_bottom>(p); }

}  // namespace zk
