// The window moments that the deviation stops share with the Bollinger bands,
// driven directly: a vector row through a kind shows them only after a square
// root and a sum.
#include <gtest/gtest.h>

#include "rolling_moments.hpp"

namespace zk {
namespace {

TEST(RollingMoments, GivesPopulationAndSampleVarianceFarFromZero) {
  auto made = RollingMoments::create(4);
  ASSERT_TRUE(made.ok());
  RollingMoments& m = *made;
  // About 1e9 the squares of the raw values would swallow the spread; the
  // sums about the shift keep it exact. The fourth push recentres on the mean
  // 1e9 + 2.5: deviations -1.5, -0.5, 0.5, 1.5, so S1 = 0 and S2 = 5.
  for (double x : {1e9 + 1, 1e9 + 2, 1e9 + 3}) {
    m.push(x);
    EXPECT_FALSE(m.full());
  }
  m.push(1e9 + 4);
  ASSERT_TRUE(m.full());
  EXPECT_EQ(m.mean(), 1e9 + 2.5);
  EXPECT_EQ(m.population_variance(), 1.25);   // 5 / 4
  EXPECT_EQ(m.sample_variance(), 5.0 / 3.0);  // fma(4, -0, 5) / 3
  // 1e9 + 1 leaves and 1e9 + 5 enters about the same shift: S1 = 1.5 + 2.5,
  // S2 = (5 - 2.25) + 6.25, so m = 1 and the variances stay 1.25 and 5 / 3.
  m.push(1e9 + 5);
  EXPECT_EQ(m.mean(), 1e9 + 3.5);
  EXPECT_EQ(m.population_variance(), 1.25);
  EXPECT_EQ(m.sample_variance(), 5.0 / 3.0);
}

TEST(RollingMoments, ConstantWindowHasNoVariance) {
  auto made = RollingMoments::create(2);
  ASSERT_TRUE(made.ok());
  for (int i = 0; i < 5; ++i) made->push(0.1);
  EXPECT_EQ(made->mean(), 0.1);
  EXPECT_EQ(made->population_variance(), 0.0);
  EXPECT_EQ(made->sample_variance(), 0.0);
}

TEST(RollingMoments, ChecksItsLength) {
  EXPECT_EQ(RollingMoments::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(RollingMoments::create(MAX_PERIOD + 1).error().text(),
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
}

}  // namespace
}  // namespace zk
