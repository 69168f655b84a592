// What the vector rows of chart_patterns.vec cannot show: the warm-up each
// kind reports. The swing kinds wait for pivots, so the contract test only
// bounds their first value from below and would pass a warm-up that is too
// small.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factory.hpp"

namespace zk {
namespace {

TEST(ChartPatterns, WarmupPeriods) {
  struct Row {
    const char* kind;
    std::vector<double> params;
    std::size_t warmup;
  };
  // The swing kinds: one more than the pivots they read, the fewest bars that
  // can confirm that many.
  const Row rows[] = {
      {"Abcd", {}, 5},           {"Bat", {}, 6},
      {"Butterfly", {}, 6},      {"Crab", {}, 6},
      {"Cypher", {}, 6},         {"Gartley", {}, 6},
      {"Shark", {}, 6},          {"ThreeDrives", {}, 8},
      {"DoubleTopBottom", {}, 4}, {"FlagPennant", {}, 4},
      {"CupAndHandle", {}, 5},   {"RectangleRange", {}, 5},
      {"Triangle", {}, 5},       {"Wedge", {}, 5},
      {"HeadAndShoulders", {}, 6}, {"TripleTopBottom", {}, 6},
      {"DumplingTop", {7}, 7},   {"FryPanBottom", {9}, 9},
      {"NewPriceLines", {16777216}, 2}, {"PivotReversal", {2, 4}, 7},
  };
  for (const Row& r : rows) {
    auto built = build_indicator(r.kind, r.params);
    ASSERT_TRUE(built.ok()) << r.kind << ": " << built.error().text();
    EXPECT_EQ((*built)->warmup_period(), r.warmup) << r.kind;
    EXPECT_EQ((*built)->outputs().size(), 0u) << r.kind;
  }
}

}  // namespace
}  // namespace zk
