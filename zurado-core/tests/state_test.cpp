/*
 * Tests SymbolState, which builds indicator instances through a factory such as build_bands, steps
 * them one candle at a time, and yields a feature vector only once every value is present and
 * finite. Bands is a test indicator kind, and its calls are counted in g_updates.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "indicator.hpp"
#include "state.hpp"

namespace zk {
namespace {

// Counts Bands::update calls across all instances; tests reset it to check that features share one
// instance.
int g_updates = 0;

// A kind with named outputs, two of them under one name; it refuses a
// negative close and needs two values before its first.
struct Bands {
  // Names the slots of write_outputs by position; "upper" names both slot 0 and slot 2.
  static constexpr std::array<std::string_view, 3> kOutputs{"upper", "lower", "upper"};
  double last = 0.0;
  std::optional<double> update(const BarContext& ctx) {
    ++g_updates;
    // A refused close leaves last unchanged, so the outputs keep their previous values.
    if (ctx.candle.close < 0.0) return std::nullopt;
    last = ctx.candle.close;
    return last;
  }
  std::size_t warmup_period() const { return 2; }
  void write_outputs(std::span<double, 3> out) const {
    out[0] = last + 1.0;
    out[1] = last - 1.0;
    out[2] = last + 2.0;
  }
};

// Parameters are ignored; any name but "Bands" is refused.
FactoryResult build_bands(std::string_view name, std::span<const double>) {
  if (name != "Bands") return FactoryError::unknown_type(name);
  return IndicatorPtr(std::make_unique<KindAdapter<Bands>>(Bands{}));
}

// Every bands feature uses parameter 1, so features differing only in field can share one
// instance.
Feature bands(std::optional<std::string> field) { return IndicatorFeature{"Bands", {1}, std::move(field)}; }

Candle candle(double close) { return Candle{0, close, close, close, close, 1.0}; }

void step(SymbolState& s, double close) {
  const Candle c = candle(close);
  s.update(BarContext{c});
}

TEST(SymbolState, OutputsAreStoredUnderTheBaseLabelAndSharedInstances) {
  const std::vector<Feature> features{bands(std::nullopt), bands("upper"), bands("lower"),
                                      PriceFeature{PriceField::Close}};
  auto s = SymbolState::create(features, &build_bands);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->warmup(), 2u);
  g_updates = 0;
  step(*s, 10.0);
  EXPECT_EQ(g_updates, 1);  // one instance for the three features
  // One step is below the warmup of 2, so there is no vector yet.
  EXPECT_FALSE(s->vector());
  // After close 20: the base value is 20, upper is 20+2 = 22 from slot 2, lower is 20-1 = 19, and
  // the close is 20.
  step(*s, 20.0);
  // The later of the two "upper" outputs wins.
  EXPECT_EQ(s->vector(), (std::vector<double>{20.0, 22.0, 19.0, 20.0}));
  EXPECT_EQ(s->steps(), 2u);
}

TEST(SymbolState, RefusedStepKeepsTheStoredValues) {
  const std::vector<Feature> features{bands("lower"), PriceFeature{PriceField::Close}};
  auto s = SymbolState::create(features, &build_bands);
  ASSERT_TRUE(s);
  step(*s, 10.0);
  step(*s, 20.0);
  // The step still counts and sets the last candle, but lower stays 20-1 = 19.
  step(*s, -5.0);
  EXPECT_EQ(s->steps(), 3u);
  EXPECT_EQ(s->last_candle()->close, -5.0);
  EXPECT_EQ(s->vector(), (std::vector<double>{19.0, -5.0}));
}

TEST(SymbolState, FieldThatNoOutputHasStaysAbsent) {
  // No output is named "middle", so its value never appears.
  const std::vector<Feature> features{bands(std::nullopt), bands("middle")};
  auto s = SymbolState::create(features, &build_bands);
  ASSERT_TRUE(s);
  for (double c : {1.0, 2.0, 3.0}) step(*s, c);
  EXPECT_FALSE(s->vector());
}

TEST(SymbolState, NonFiniteValuesAreNotReady) {
  const std::vector<Feature> features{PriceFeature{PriceField::Close}};
  auto s = SymbolState::create(features, &build_bands);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->vector());  // no step yet
  step(*s, std::numeric_limits<double>::infinity());
  EXPECT_FALSE(s->vector());
  step(*s, 3.0);
  EXPECT_EQ(s->vector(), (std::vector<double>{3.0}));
}

TEST(SymbolState, RefusedKindIsUnknownIndicator) {
  const std::vector<Feature> features{IndicatorFeature{"Other", {2.5}, std::nullopt}};
  auto s = SymbolState::create(features, &build_bands);
  ASSERT_FALSE(s);
  // The state's message wraps the factory's own error text.
  EXPECT_EQ(s.error().text(), "unknown indicator: Other: unknown indicator type: Other");
}

}  // namespace
}  // namespace zk
