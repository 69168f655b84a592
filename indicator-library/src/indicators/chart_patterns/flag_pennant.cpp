#include <cmath>

#include "chart_patterns/formation.hpp"

namespace zk {
namespace {

// A pole P1 to P2 and a flag P2 to P3 shorter than half the pole, in the
// pole's direction; a flat pole never passes the strict test.
double flag_pennant(Pivots p) {
  const double pole = std::fabs(p[1].price - p[0].price);
  const double flag = std::fabs(p[2].price - p[1].price);
  if (!(flag < 0.5 * pole)) return 0.0;
  return p[1].is_high() ? 1.0 : -1.0;
}

}  // namespace

FactoryResult build_FlagPennant(const Params& p) { return build_swing_pattern<3, &flag_pennant>(p); }

}  // namespace zk
