#include <limits>

#include "levels/swing_levels.hpp"

namespace zk {
namespace {

// Whether the bars since the newest pivot are a zone number (1, 2, 3, 5, 8,
// ..., each the sum of the two before), and how many bars remain to the next.
struct FibTimeZones {
  static constexpr std::size_t kMaxPivots = 2;
  static constexpr std::size_t kNeeded = 1;
  // The fewest bars that confirm one pivot.
  static constexpr std::size_t kWarmup = 2;
  static constexpr bool kMovesWithBar = true;
  static constexpr std::array<std::string_view, 2> kOutputs{"on_zone", "bars_to_next"};

  static std::array<double, 2> of(PivotList p, std::uint64_t bar) {
    const std::uint64_t e = bar - p.back().bar;  // at least 1
    // Walk the consecutive zone numbers a < b until b passes e.
    std::uint64_t a = 1;
    std::uint64_t b = 2;
    bool on_zone = e == 1;
    while (b <= e) {
      on_zone = on_zone || b == e;
      if (b > std::numeric_limits<std::uint64_t>::max() - a) {
        // The next zone number lies beyond every bar count.
        return {on_zone ? 1.0 : 0.0, (static_cast<double>(a) + static_cast<double>(b)) - static_cast<double>(e)};
      }
      const std::uint64_t next = a + b;
      a = b;
      b = next;
    }
    return {on_zone ? 1.0 : 0.0, static_cast<double>(b - e)};
  }
};

}  // namespace

FactoryResult build_FibTimeZones(const Params& p) { return build_swing_levels<FibTimeZones>(p); }

}  // namespace zk
