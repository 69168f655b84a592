// What the vector rows of microstructure.vec cannot show. The engine hands the
// trade-against-quote kinds a book at every step, so their fallback to the
// close, which a direct caller can reach, is driven here; and a trade far
// larger than the VPIN buckets must pour in a bounded number of fills.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "factory.hpp"

namespace zk {
namespace {

IndicatorPtr build(const char* kind, std::vector<double> params) {
  auto built = build_indicator(kind, params);
  EXPECT_TRUE(built.ok());
  return std::move(built).value();
}

std::optional<double> step(Indicator& kind, double close, const OrderBook* book, std::vector<TradePrint> trades) {
  const Candle candle{0, close, close, close, close, 0.0};
  BarContext ctx{candle};
  ctx.book = book;
  ctx.trades = trades;
  return kind.update(ctx);
}

TradePrint buy(double price, double size) { return {price, size, TradeSide::Buy, 0}; }
TradePrint sell(double price, double size) { return {price, size, TradeSide::Sell, 0}; }

TEST(TradeAgainstQuote, WithoutABookTheCloseIsTheMid) {
  // ((49 - 50) x -2) / 50 x 10000
  auto effective = build("EffectiveSpread", {});
  EXPECT_EQ(step(*effective, 50.0, nullptr, {sell(49.0, 1.0)}), 400.0);

  // A buy at 100.5 under the close 100, then a trade under the book's mid 101.
  auto realized = build("RealizedSpread", {1});
  EXPECT_EQ(step(*realized, 100.0, nullptr, {buy(100.5, 1.0)}), std::nullopt);
  const OrderBook book{{{100.0, 1.0}}, {{102.0, 1.0}}};
  EXPECT_EQ(step(*realized, 7.0, &book, {sell(101.0, 1.0)}), -100.0);
}

TEST(TradeAgainstQuote, AnUnusableMidRefusesTheStep) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double close : {0.0, -0.0, -5.0, nan, inf}) {
    SCOPED_TRACE(close);
    auto effective = build("EffectiveSpread", {});
    EXPECT_EQ(step(*effective, close, nullptr, {buy(100.0, 1.0)}), std::nullopt);

    // Kyle's lambda keeps the mid of its last accepted step: mid 100, then
    // (1, 0.5) and (3, 1.5) give 0.5 as if the refused step were not there.
    auto kyle = build("KylesLambda", {2});
    EXPECT_EQ(step(*kyle, 100.0, nullptr, {sell(100.0, 1.0)}), std::nullopt);
    EXPECT_EQ(step(*kyle, close, nullptr, {buy(100.0, 9.0)}), std::nullopt);
    EXPECT_EQ(step(*kyle, 100.5, nullptr, {buy(100.5, 1.0)}), std::nullopt);
    EXPECT_EQ(step(*kyle, 102.0, nullptr, {buy(102.0, 3.0)}), 0.5);

    // The horizon counts accepted trades only.
    auto realized = build("RealizedSpread", {1});
    EXPECT_EQ(step(*realized, 100.0, nullptr, {buy(100.5, 1.0)}), std::nullopt);
    EXPECT_EQ(step(*realized, close, nullptr, {sell(90.0, 1.0)}), std::nullopt);
    EXPECT_EQ(step(*realized, 101.0, nullptr, {sell(101.0, 1.0)}), -100.0);
  }
}

TEST(Vpin, AHugeTradeFillsOnlyTheBucketsThatCanCount) {
  // 1e300 against buckets of 1: cut to fmod(1e300 - 1, 1) + (1 + 1 x 2), so
  // three buckets of imbalance 1 complete and the value is 2 / 2 at once.
  auto vpin = build("Vpin", {1, 2});
  EXPECT_EQ(step(*vpin, 100.0, nullptr, {buy(100.0, 1e300)}), 1.0);
  // The fraction left open by the cut is what a sell of 1 now meets:
  // fmod(1e300 - 1, 1) is 0 (1e300 is a whole number), so the sell fills a
  // bucket of its own, imbalance 1.
  EXPECT_EQ(step(*vpin, 100.0, nullptr, {sell(100.0, 1.0)}), 1.0);
}

}  // namespace
}  // namespace zk
