// What the vector rows of levels.vec cannot show: the warm-up that each kind
// waiting for pivots reports. The contract test only bounds their first value
// from below, so it would pass a warm-up that is too small.
#include <gtest/gtest.h>

#include <vector>

#include "factory.hpp"

namespace zk {
namespace {

TEST(Levels, WarmupPeriodsOfThePivotKinds) {
  struct Row {
    const char* kind;
    std::vector<double> params;
    std::size_t warmup;
  };
  // The Fibonacci kinds report the pivots they need (two bars for the single
  // pivot of FibTimeZones), the pitchfork its whole fractal window.
  const Row rows[] = {
      {"FibRetracement", {}, 2}, {"FibExtension", {}, 2},  {"FibProjection", {}, 3},
      {"FibFan", {}, 2},         {"FibArcs", {}, 2},       {"FibTimeZones", {}, 2},
      {"GoldenPocket", {}, 2},   {"FibChannel", {}, 3},    {"AutoFib", {}, 2},
      {"FibConfluence", {}, 3},  {"AndrewsPitchfork", {1}, 3}, {"AndrewsPitchfork", {5}, 11},
  };
  for (const Row& r : rows) {
    auto built = build_indicator(r.kind, r.params);
    ASSERT_TRUE(built.ok()) << r.kind << ": " << built.error().text();
    EXPECT_EQ((*built)->warmup_period(), r.warmup) << r.kind;
  }
}

}  // namespace
}  // namespace zk
