// The candle rule and the validating constructors of the side inputs: the
// order of the checks decides which message wins.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "validation.hpp"

namespace zk {
namespace {

// Non-finite inputs that the finiteness checks must catch.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Several rows break more than one check, which fixes the order: {1, 0.5, 2, 1, NaN} has high
// below low yet reports the volume, so both finiteness checks run before any price ordering, and
// {1, 1, 2, 1, 1} reports high >= low ahead of the broken low <= open. A volume of -0.0 passes
// because -0.0 < 0 is false.
TEST(ValidateCandle, FirstFailingCheckWins) {
  struct Row {
    Candle c;
    const char* detail;  // nullptr: valid
  };
  const Row rows[] = {
      {{0, 5, 5, 5, 5, 0}, nullptr},
      {{0, 5, 5, 5, 5, -0.0}, nullptr},
      {{0, 1, 2, 0.5, 1.5, 10}, nullptr},
      {{0, kNaN, 2, 1, 1, 1}, "open, high, low, close must all be finite"},
      {{0, 1, 2, 1, kInf, 1}, "open, high, low, close must all be finite"},
      {{0, 1, 0.5, 2, 1, kNaN}, "volume must be finite"},
      {{0, 1, 2, 1, 1, -1e-300}, "volume must be non-negative"},
      {{0, 1, 1, 2, 1, 1}, "high must be >= low"},
      {{0, 3, 2, 1, 1, 1}, "high must be >= open and >= close"},
      {{0, 1, 2, 0.5, 3, 1}, "high must be >= open and >= close"},
      {{0, 1, 2, 1.5, 1.8, 1}, "low must be <= open and <= close"},
  };
  for (const Row& r : rows) {
    auto e = validate_candle(r.c);
    if (!r.detail) {
      EXPECT_FALSE(e.has_value()) << e->text();
      continue;
    }
    ASSERT_TRUE(e.has_value()) << r.detail;
    // Every detail comes behind the fixed "invalid candle: " prefix.
    EXPECT_EQ(e->text(), std::string("invalid candle: ") + r.detail);
  }
}

// The rule is checked as one test on the way in, and the detail worked out
// only for a candle that fails it: over every candle made from values at and
// around the edges (infinities, the largest finite values, both zeros, NaN),
// the candle passes exactly when each check, made apart, passes.
TEST(ValidateCandle, OneTestAgreesWithEveryCheck) {
  // Ten values for each of five fields give 10^5 candles, every combination tried.
  const double largest = std::numeric_limits<double>::max();
  const double values[] = {-kInf, -largest, -1.0, -0.0, 0.0, 1.0, 2.0, largest, kInf, kNaN};
  std::size_t valid = 0;
  for (double open : values) {
    for (double high : values) {
      for (double low : values) {
        for (double close : values) {
          for (double volume : values) {
            const Candle c{0, open, high, low, close, volume};
            // Each check is written as a negated comparison, so -0.0 volume and equal prices pass;
            // NaN is already excluded by the isfinite terms.
            const bool expected = std::isfinite(open) && std::isfinite(high) && std::isfinite(low) &&
                                  std::isfinite(close) && std::isfinite(volume) && !(volume < 0.0) &&
                                  !(low > high) && !(open > high) && !(close > high) && !(low > open) &&
                                  !(low > close);
            // The streamed fields make a failing combination readable in the output.
            ASSERT_EQ(candle_is_valid(c), expected) << open << " " << high << " " << low << " " << close << " " << volume;
            // validate_candle must give a detail exactly when candle_is_valid says no, so the two
            // paths cannot drift apart.
            ASSERT_EQ(validate_candle(c).has_value(), !expected);
            valid += expected ? 1 : 0;
          }
        }
      }
    }
  }
  // Both outcomes are well represented.
  EXPECT_GT(valid, 1000u);
}

// Only the funding rate and the three prices are set; every other field keeps its default, and the
// first check below shows that this tick passes.
DerivativesTick good_tick() {
  DerivativesTick t;
  t.funding_rate = -0.001;
  t.mark_price = t.index_price = t.futures_price = 100.0;
  return t;
}

TEST(ValidateDerivatives, GroupsInOrder) {
  const std::string prefix = "invalid input data: invalid derivatives tick: ";
  EXPECT_FALSE(validate_derivatives(good_tick()).has_value());
  DerivativesTick t = good_tick();
  // Both edge values still pass: sizes need only not be below zero, and prices only above zero, so
  // the smallest subnormal is enough.
  t.open_interest = -0.0;
  t.mark_price = 5e-324;
  EXPECT_FALSE(validate_derivatives(t).has_value());

  t = good_tick();
  t.mark_price = 0.0;
  // A zero price fails the positive part of the price group.
  EXPECT_EQ(validate_derivatives(t)->text(),
            prefix + "mark_price, index_price and futures_price must be finite and positive");
  t = good_tick();
  t.futures_price = kInf;
  EXPECT_EQ(validate_derivatives(t)->text(),
            prefix + "mark_price, index_price and futures_price must be finite and positive");
  t = good_tick();
  t.short_liquidation = -1.0;
  // With both a negative liquidation and an infinite funding rate, the funding message wins, so
  // funding is checked before the size group.
  t.funding_rate = kInf;
  EXPECT_EQ(validate_derivatives(t)->text(), prefix + "funding_rate must be finite");
  t = good_tick();
  t.short_liquidation = -1.0;
  EXPECT_EQ(validate_derivatives(t)->text(),
            prefix + "open interest, sizes, volumes and liquidations must be finite and non-negative");
  t = good_tick();
  // A NaN volume fails the same group as a negative size.
  t.taker_buy_volume = kNaN;
  EXPECT_EQ(validate_derivatives(t)->text(),
            prefix + "open interest, sizes, volumes and liquidations must be finite and non-negative");
}

TEST(ValidateOrderBook, ChecksInOrder) {
  const std::string prefix = "invalid input data: invalid order book: ";
  struct Row {
    OrderBook book;
    const char* detail;
  };
  // Levels are checked before the book's shape: an empty bid side with an ask priced 0 reports the
  // price, and a bid with a NaN size reports the size ahead of an ask priced -0.0. Zero and -0.0
  // sizes are valid, and an equal price fails strict ordering on either side and the uncrossed
  // rule across them.
  const Row rows[] = {
      {{{{100, 1}, {99, 0}}, {{101, -0.0}, {102, 3}}}, nullptr},
      {{{}, {{0, 1}}}, "level price must be finite and positive"},
      {{{{100, 1}}, {{101, -1e-300}}}, "level size must be finite and non-negative"},
      {{{{100, kNaN}}, {{-0.0, 1}}}, "level size must be finite and non-negative"},
      {{{}, {{101, 1}}}, "order book must have at least one bid and one ask"},
      {{{{100, 1}}, {}}, "order book must have at least one bid and one ask"},
      {{{{100, 1}, {100, 1}}, {{101, 1}}}, "bids must be strictly descending in price"},
      {{{{100, 1}, {101, 1}}, {{99, 1}}}, "bids must be strictly descending in price"},
      {{{{100, 1}}, {{101, 1}, {101, 1}}}, "asks must be strictly ascending in price"},
      {{{{100, 1}}, {{100, 1}}}, "order book must be uncrossed (best_bid < best_ask)"},
  };
  for (const Row& r : rows) {
    auto e = validate_order_book(r.book);
    if (!r.detail) {
      EXPECT_FALSE(e.has_value());
      continue;
    }
    ASSERT_TRUE(e.has_value()) << r.detail;
    EXPECT_EQ(e->text(), prefix + r.detail);
  }
}

TEST(ValidateCrossSection, ChecksInOrder) {
  const std::string prefix = "invalid input data: invalid cross-section: ";
  CrossSection empty;
  EXPECT_EQ(validate_cross_section(empty)->text(), prefix + "cross-section must contain at least one member");
  // One member is enough, and a -0.0 second field passes the volume check.
  CrossSection ok{{{0.5, -0.0, true, false}}, -77};
  EXPECT_FALSE(validate_cross_section(ok).has_value());
  // The second member breaks both change and volume, and the change message wins.
  CrossSection both{{{0.1, 1}, {kNaN, -1}, {0.2, -1}}, 0};
  EXPECT_EQ(validate_cross_section(both)->text(), prefix + "member change must be finite");
  // An infinite volume fails the volume check, not the change check.
  CrossSection volume{{{0.1, 1}, {0.3, kInf}}, 0};
  EXPECT_EQ(validate_cross_section(volume)->text(), prefix + "member volume must be finite and non-negative");
}

}  // namespace
}  // namespace zk
