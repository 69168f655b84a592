// What the vector rows of trend.vec cannot show: the sign of a zero
// output (the rows compare -0 and 0 as equal).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "factory.hpp"

namespace zk {
namespace {

Candle flat(double price) { return Candle{0, price, price, price, price, 0.0}; }

TEST(GatorOscillator, ZeroDistanceBelowTheLineIsNegativeZero) {
  // Teeth and lips of length 1 are both the median price, so the lower line is
  // -|0| = -0 on every bar; the jaw (length 2) meets the teeth on flat prices,
  // and that zero distance above the line is +0.
  auto built = build_indicator("GatorOscillator", std::vector<double>{2, 1, 1});
  ASSERT_TRUE(built.ok());
  Indicator& gator = **built;
  const Candle two = flat(2);
  const Candle three = flat(3);
  EXPECT_FALSE(gator.update(BarContext{two}));

  ASSERT_TRUE(gator.update(BarContext{two}));
  OutputView out = gator.outputs();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out.names[0], "upper");
  EXPECT_EQ(out.names[1], "lower");
  EXPECT_EQ(out.values[0], 0.0);
  EXPECT_FALSE(std::signbit(out.values[0]));
  EXPECT_EQ(out.values[1], 0.0);
  EXPECT_TRUE(std::signbit(out.values[1]));

  ASSERT_TRUE(gator.update(BarContext{three}));  // jaw (2 + 3) / 2 against teeth 3
  out = gator.outputs();
  EXPECT_EQ(out.values[0], 0.5);
  EXPECT_TRUE(std::signbit(out.values[1]));
}

}  // namespace
}  // namespace zk
