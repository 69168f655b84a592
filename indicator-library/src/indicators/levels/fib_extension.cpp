#include "levels/swing_levels.hpp"

namespace zk {
namespace {

// Where the latest swing would end if it ran on past its own length,
// measured from its start.
struct FibExtension {
  static constexpr std::size_t kMaxPivots = 2;
  static constexpr std::size_t kNeeded = 2;
  static constexpr std::size_t kWarmup = 2;
  static constexpr bool kMovesWithBar = false;
  static constexpr std::array<std::string_view, 5> kOutputs{"level_1272", "level_1414", "level_1618", "level_2000",
                                                            "level_2618"};

  static std::array<double, 5> of(PivotList p, std::uint64_t) {
    const double o = p[0].price;
    const double d = p[1].price - o;
    return {1.272 * d + o, 1.414 * d + o, 1.618 * d + o, (d + d) + o, 2.618 * d + o};
  }
};

}  // namespace

FactoryResult build_FibExtension(const Params& p) { return build_swing_levels<FibExtension>(p); }

}  // namespace zk
