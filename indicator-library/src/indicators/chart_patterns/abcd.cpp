#include <cmath>

#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

// A, B, C, D: a pullback BC of the first leg, an extension CD of the
// pullback, and outer legs AB and CD of about equal length.
double abcd(Pivots p) {
  const double ab = std::fabs(p[1].price - p[0].price);
  const double bc = std::fabs(p[2].price - p[1].price);
  const double cd = std::fabs(p[3].price - p[2].price);
  if (RatioBand{0.382, 0.886}.holds(bc / ab) && RatioBand{1.13, 2.618}.holds(cd / bc) && near_equal(ab, cd, 0.1)) {
    return toward_reversal(p[3]);
  }
  return 0.0;
}

}  // namespace

FactoryResult build_Abcd(const Params& p) { return build_swing_pattern<4, &abcd>(p); }

}  // namespace zk
