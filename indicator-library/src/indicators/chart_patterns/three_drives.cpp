#include <cmath>

#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

// Seven pivots, six legs: three drives (the even legs), each extending the
// pullback before it by 1.13 to 1.75, the drives alike within 20 % and the
// pullbacks alike within 30 %.
double three_drives(Pivots p) {
  double leg[6];
  for (std::size_t i = 0; i < 6; ++i) leg[i] = std::fabs(p[i + 1].price - p[i].price);
  constexpr RatioBand kDrive{1.13, 1.75};
  if (kDrive.holds(leg[1] / leg[0]) && kDrive.holds(leg[3] / leg[2]) && kDrive.holds(leg[5] / leg[4]) &&
      near_equal(leg[1], leg[3], 0.2) && near_equal(leg[3], leg[5], 0.2) && near_equal(leg[0], leg[2], 0.3) &&
      near_equal(leg[2], leg[4], 0.3)) {
    return toward_reversal(p[6]);
  }
  return 0.0;
}

}  // namespace

FactoryResult build_ThreeDrives(const Params& p) { return build_swing_pattern<7, &three_drives>(p); }

}  // namespace zk
