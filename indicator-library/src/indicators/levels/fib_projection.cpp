#include "levels/swing_levels.hpp"

namespace zk {
namespace {

// The first of the last three pivots' swings, laid again from the third.
struct FibProjection {
  static constexpr std::size_t kMaxPivots = 3;
  static constexpr std::size_t kNeeded = 3;
  static constexpr std::size_t kWarmup = 3;
  static constexpr bool kMovesWithBar = false;
  static constexpr std::array<std::string_view, 4> kOutputs{"level_618", "level_1000", "level_1618", "level_2618"};

  static std::array<double, 4> of(PivotList p, std::uint64_t) {
    const double c = p[2].price;
    const double d = p[1].price - p[0].price;
    return {0.618 * d + c, c + d, 1.618 * d + c, 2.618 * d + c};
  }
};

}  // namespace

FactoryResult build_FibProjection(const Params& p) { return build_swing_levels<FibProjection>(p); }

}  // namespace zk
