#include "levels/swing_levels.hpp"

namespace zk {
namespace {

// Lines from the older pivot through fractions of the swing at the newer
// pivot's bar, read at the current bar.
struct FibFan {
  static constexpr std::size_t kMaxPivots = 2;
  static constexpr std::size_t kNeeded = 2;
  static constexpr std::size_t kWarmup = 2;
  static constexpr bool kMovesWithBar = true;
  static constexpr std::array<std::string_view, 3> kOutputs{"fan_382", "fan_500", "fan_618"};

  static std::array<double, 3> of(PivotList p, std::uint64_t bar) {
    const double o = p[0].price;
    const double d = p[1].price - o;
    const double t = bars_between(p[0].bar, bar) / bars_between(p[0].bar, p[1].bar);
    return {((0.382 * d) * t) + o, ((d * 0.5) * t) + o, ((0.618 * d) * t) + o};
  }
};

}  // namespace

FactoryResult build_FibFan(const Params& p) { return build_swing_levels<FibFan>(p); }

}  // namespace zk
