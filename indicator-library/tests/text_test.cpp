// Numbers as messages and labels print them: shortest round-trip digits,
// never an exponent. And the error texts, nested by substitution.
#include <gtest/gtest.h>

#include <string>

#include "errors.hpp"
#include "text.hpp"

namespace zk {
namespace {

// The rows cover both signed zeros, tiny and huge magnitudes and values that are not exact in
// binary; 2^64 prints as 18446744073709552000, the shortest digits that round-trip to that double,
// padded with zeros instead of an exponent, and 5e-324 gets 323 zeros after the point before its
// 5.
TEST(PlainDecimal, ShortestDigitsWithoutExponent) {
  struct Row {
    double x;
    std::string text;
  };
  const Row rows[] = {
      {14.0, "14"},
      {2.5, "2.5"},
      {-3.0, "-3"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1e-7, "0.0000001"},
      {0.1, "0.1"},
      {123.456, "123.456"},
      {1e21, "1" + std::string(21, '0')},
      {18446744073709551616.0, "18446744073709552000"},
      {1e300, "1" + std::string(300, '0')},
      {5e-324, "0." + std::string(323, '0') + "5"},
      {0.30000000000000004, "0.30000000000000004"},
      {16777217.0, "16777217"},
  };
  // Streaming the expected text names the failing row in the message.
  for (const Row& r : rows) EXPECT_EQ(plain_decimal(r.x), r.text) << r.text;
}

TEST(Fill, SubstitutesInOrderAndKeepsExtraBraces) {
  EXPECT_EQ(fill("a {} b {} c", {"1", "2"}), "a 1 b 2 c");
  // A hole with no argument left stays as literal "{}", and an argument with no hole is dropped.
  EXPECT_EQ(fill("{}{}", {"x"}), "x{}");
  EXPECT_EQ(fill("no holes", {"x"}), "no holes");
}

TEST(ErrorTexts, NestByPlainSubstitution) {
  EXPECT_EQ(IndicatorError::zero_period().text(), "period must be greater than zero");
  EXPECT_EQ(IndicatorError::non_positive_multiplier().text(), "multiplier must be greater than zero");
  EXPECT_EQ(IndicatorError::period_too_long().text(),
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
  // A nested text is the outer prefix with the indicator name, a colon, and the inner error's full
  // text.
  EXPECT_EQ(FactoryError::invalid_params("Sma", IndicatorError::period_too_long()).text(),
            "invalid parameters for indicator Sma: invalid period: period exceeds the maximum supported window "
            "length (see MAX_PERIOD)");
  EXPECT_EQ(FactoryError::invalid_input(IndicatorError::invalid_trade("trade price must be finite and positive"))
                .text(),
            "invalid input data: invalid trade: trade price must be finite and positive");
  // An empty name still leaves the prefix with its trailing ": ".
  EXPECT_EQ(FactoryError::unknown_type("").text(), "unknown indicator type: ");
  EXPECT_EQ(FactoryError::invalid_params("Ema", "missing parameter #0").text(),
            "invalid parameters for indicator Ema: missing parameter #0");
}

// Zero is told apart by kind and the upper bound by detail; MAX_PERIOD itself passes, so the
// accepted range is 1 to MAX_PERIOD inclusive.
TEST(CheckPeriod, ZeroThenUpperBound) {
  EXPECT_EQ(check_period(0)->kind, IndicatorErrorKind::ZeroPeriod);
  EXPECT_FALSE(check_period(1).has_value());
  EXPECT_FALSE(check_period(MAX_PERIOD).has_value());
  EXPECT_EQ(check_period(MAX_PERIOD + 1)->detail, kMaxPeriodDetail);
}

}  // namespace
}  // namespace zk
