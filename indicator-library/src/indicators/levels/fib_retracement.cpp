/*
 * Gives seven retracement levels of the swing between the two latest pivots through the shared
 * swing frame, recomputed only when a pivot is confirmed.
 */
#include "levels/swing_levels.hpp"

namespace zk {
namespace {

// The retracement levels of the latest swing.
struct FibRetracement {
  static constexpr std::size_t kMaxPivots = 2;
  static constexpr std::size_t kNeeded = 2;
  static constexpr std::size_t kWarmup = 2;
  static constexpr bool kMovesWithBar = false;
  static constexpr auto kOutputs = kRetracementOutputs;

  // p[0] is the older pivot, so level_0 is the newer price and level_1000 the older.
  static std::array<double, 7> of(PivotList p, std::uint64_t) { return retracement_levels(p[0].price, p[1].price); }
};

}  // namespace

FactoryResult build_FibRetracement(const Params& p) { return build_swing_levels<FibRetracement>(p); }

}  // namespace zk
