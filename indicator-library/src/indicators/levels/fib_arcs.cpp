#include <cmath>

#include "levels/swing_levels.hpp"

namespace zk {
namespace {

// Retracement levels from the newer pivot that shrink toward its price along
// a quarter circle as the bars since it approach the swing's own duration,
// and stay at its price after.
struct FibArcs {
  static constexpr std::size_t kMaxPivots = 2;
  static constexpr std::size_t kNeeded = 2;
  static constexpr std::size_t kWarmup = 2;
  static constexpr bool kMovesWithBar = true;
  static constexpr std::array<std::string_view, 3> kOutputs{"arc_382", "arc_500", "arc_618"};

  static std::array<double, 3> of(PivotList p, std::uint64_t bar) {
    const double n = p[1].price;
    const double d = p[0].price - n;
    const double t = bars_between(p[1].bar, bar) / bars_between(p[0].bar, p[1].bar);
    const double u = 1.0 - t * t;
    const double s = u > 0.0 ? std::sqrt(u) : 0.0;
    return {((0.382 * d) * s) + n, ((d * 0.5) * s) + n, ((0.618 * d) * s) + n};
  }
};

}  // namespace

FactoryResult build_FibArcs(const Params& p) { return build_swing_levels<FibArcs>(p); }

}  // namespace zk
