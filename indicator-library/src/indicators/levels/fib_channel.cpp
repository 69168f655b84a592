#include "levels/swing_levels.hpp"

namespace zk {
namespace {

// The line through the oldest and the newest of three pivots, read at the
// current bar, with parallels at fractions of the middle pivot's distance
// from it.
struct FibChannel {
  static constexpr std::size_t kMaxPivots = 3;
  static constexpr std::size_t kNeeded = 3;
  static constexpr std::size_t kWarmup = 3;
  static constexpr bool kMovesWithBar = true;
  static constexpr std::array<std::string_view, 4> kOutputs{"base", "level_618", "level_1000", "level_1618"};

  static std::array<double, 4> of(PivotList p, std::uint64_t bar) {
    const SwingPivot& a = p[0];
    const double slope = (p[2].price - a.price) / bars_between(a.bar, p[2].bar);
    const double base = bars_between(a.bar, bar) * slope + a.price;
    const double off = p[1].price - (bars_between(a.bar, p[1].bar) * slope + a.price);
    return {base, off * 0.618 + base, off + base, 1.618 * off + base};
  }
};

}  // namespace

FactoryResult build_FibChannel(const Params& p) { return build_swing_levels<FibChannel>(p); }

}  // namespace zk
