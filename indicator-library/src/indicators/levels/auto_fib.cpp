#include <cmath>

#include "levels/swing_levels.hpp"

namespace zk {
namespace {

// The retracement levels of the largest swing among the last six pivots; of
// equally large swings the most recent.
struct AutoFib {
  static constexpr std::size_t kMaxPivots = 6;
  static constexpr std::size_t kNeeded = 2;
  static constexpr std::size_t kWarmup = 2;
  static constexpr bool kMovesWithBar = false;
  static constexpr auto kOutputs = kRetracementOutputs;

  static std::array<double, 7> of(PivotList p, std::uint64_t) {
    std::size_t chosen = 0;
    double largest = std::fabs(p[0].price - p[1].price);
    for (std::size_t j = 1; j + 1 < p.size(); ++j) {
      const double swing = std::fabs(p[j].price - p[j + 1].price);
      if (swing >= largest) {
        largest = swing;
        chosen = j;
      }
    }
    return retracement_levels(p[chosen].price, p[chosen + 1].price);
  }
};

}  // namespace

FactoryResult build_AutoFib(const Params& p) { return build_swing_levels<AutoFib>(p); }

}  // namespace zk
