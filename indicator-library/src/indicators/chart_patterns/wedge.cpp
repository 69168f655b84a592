#include "chart_patterns/formation.hpp"

namespace zk {
namespace {

// Highs and lows moving the same way, the lows faster in a rising wedge and
// the highs faster in a falling one.
double wedge(Pivots p) {
  const FourPivotSides s = FourPivotSides::of(p);
  const double dh = s.h2 - s.h1;
  const double dl = s.l2 - s.l1;
  if (dl > dh && dl > 0.0 && dh > 0.0) return -1.0;
  if (dl < 0.0 && dh < 0.0 && dh < dl) return 1.0;
  return 0.0;
}

}  // namespace

FactoryResult build_Wedge(const Params& p) { return build_swing_pattern<4, &wedge>(p); }

}  // namespace zk
