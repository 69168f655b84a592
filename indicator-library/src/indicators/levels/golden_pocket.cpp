/*
 * Hands the two latest pivots to the shared swing frame and gives low, mid and high of the zone.
 * Both edges are sorted, since the swing may run up or down.
 */
#include <algorithm>

#include "blocks/midpoint.hpp"
#include "levels/swing_levels.hpp"

namespace zk {
namespace {

// The zone between the 0.618 and 0.65 retracements of the latest swing.
struct GoldenPocket {
  static constexpr std::size_t kMaxPivots = 2;
  static constexpr std::size_t kNeeded = 2;
  static constexpr std::size_t kWarmup = 2;
  static constexpr bool kMovesWithBar = false;
  static constexpr std::array<std::string_view, 3> kOutputs{"low", "mid", "high"};

  static std::array<double, 3> of(PivotList p, std::uint64_t) {
    const double n = p[1].price;
    const double r = p[0].price - n;
    // Example: older 110, newer 100 gives r 10, a 106.18 and b 106.5.
    const double a = 0.618 * r + n;
    const double b = r * 0.65 + n;
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    return {low, price_midpoint(low, high), high};
  }
};

}  // namespace

FactoryResult build_GoldenPocket(const Params& p) { return build_swing_levels<GoldenPocket>(p); }

}  // namespace zk
