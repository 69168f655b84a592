// What the vector rows of transforms.vec cannot show: the warm-up of the line
// break, whose first value waits for a close off the first line, so the
// contract test only bounds it from below.
#include <gtest/gtest.h>

#include <vector>

#include "factory.hpp"

namespace zk {
namespace {

TEST(Transforms, LineBreakWarmupIsTheFewestCandlesBeforeAValue) {
  for (const double lines : {1.0, 3.0, 12.0}) {
    auto built = build_indicator("ThreeLineBreak", std::vector<double>{lines});
    ASSERT_TRUE(built.ok()) << built.error().text();
    EXPECT_EQ((*built)->warmup_period(), 2u) << lines;
  }
}

}  // namespace
}  // namespace zk
