// What the vector rows of derivatives.vec cannot show: the order of the named
// outputs (the rows find each output by its name).
#include <gtest/gtest.h>

#include <vector>

#include "factory.hpp"

namespace zk {
namespace {

TEST(LiquidationFeatures, OutputsComeInTheirOrder) {
  auto built = build_indicator("LiquidationFeatures", std::vector<double>{});
  ASSERT_TRUE(built.ok());
  Indicator& kind = **built;
  const Candle candle{};
  DerivativesTick tick;
  tick.mark_price = tick.index_price = tick.futures_price = 100.0;
  tick.long_liquidation = 3.0;
  tick.short_liquidation = 1.0;
  ASSERT_EQ(kind.update(BarContext{candle, std::nullopt, &tick}), 3.0);
  const OutputView out = kind.outputs();
  ASSERT_EQ(out.size(), 5u);
  const char* names[] = {"long", "short", "net", "total", "imbalance"};
  const double values[] = {3.0, 1.0, 2.0, 4.0, 0.5};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(out.names[i], names[i]);
    EXPECT_EQ(out.values[i], values[i]) << names[i];
  }
}

}  // namespace
}  // namespace zk
