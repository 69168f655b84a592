// What the vector rows of the cycle kinds cannot show: the filter constants the
// fixed stages rely on, the parameters whose recursions diverge, the bounded
// scales over a long random series, and the one-point phase transform of the
// dominant-cycle core while its period is still short.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/ehlers_filters.hpp"
#include "blocks/hilbert_cycle.hpp"
#include "factory.hpp"
#include "series.hpp"

namespace zk {
namespace {

TEST(FilterStages, FormulasGiveTheFixedConstants) {
  const SuperSmootherCoefficients c = SuperSmootherCoefficients::for_length(10);
  EXPECT_EQ(c.c1, 0.2531948016118099);
  EXPECT_EQ(c.c2, 1.1580458998309644);
  EXPECT_EQ(c.c3, -0.4112407014427743);
  EXPECT_EQ(c.c1, kSuperSmoother10.c1);
  EXPECT_EQ(c.c2, kSuperSmoother10.c2);
  EXPECT_EQ(c.c3, kSuperSmoother10.c3);
  EXPECT_EQ(RoofingStage::alpha_for(48), 0.1230235370072432);
  // sin(pi / 2) + cos(pi / 2) - 1 cancels exactly.
  EXPECT_EQ(RoofingStage::alpha_for(4), 0.0);
}

struct Built {
  const char* kind;
  std::vector<double> params;
};

std::string label(const Built& b) {
  std::ostringstream s;
  s << b.kind;
  for (double p : b.params) s << ' ' << p;
  return s.str();
}

// Parameters the kinds accept although their recursions are unstable: the
// values grow until they are no longer finite, and the kind goes on giving
// them for every finite close (and nothing for a refused one) without failing.
TEST(UnstableParameters, DivergeAndKeepGivingValues) {
  const std::vector<Built> unstable = {
      {"HighpassFilter", {1}},     {"Decycler", {1}},           {"DecyclerOscillator", {1, 2}},
      {"BandpassFilter", {3, 0.5}}, {"BandpassFilter", {7, 0.9}}, {"BandpassFilter", {2, 0.3}},
  };
  const auto steps = test::random_steps(99, 3000);
  for (const Built& b : unstable) {
    SCOPED_TRACE(label(b));
    auto built = build_indicator(b.kind, b.params);
    ASSERT_TRUE(built.ok());
    Indicator& ind = **built;
    bool diverged = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      Candle candle = steps[i].candle;
      if (i % 97 == 50) candle.close = std::numeric_limits<double>::quiet_NaN();
      const auto v = ind.update(BarContext{candle});
      if (std::isnan(candle.close)) {
        EXPECT_FALSE(v.has_value()) << "step " << i;
        continue;
      }
      ASSERT_TRUE(v.has_value()) << "step " << i;
      if (!std::isfinite(*v)) diverged = true;
    }
    EXPECT_TRUE(diverged);
  }
}

struct Scale {
  Built kind;
  double lo;
  double hi;
};

// The stated ranges hold over a long random walk, values and all.
TEST(Scales, ValuesStayWithinTheirRange) {
  // The Fisher transform of the clamped ±0.999.
  const double fisher_edge = std::log((0.999 + 1.0) / (1.0 - 0.999)) * 0.5;
  const std::vector<Scale> scales = {
      {{"LaguerreRsi", {0.5}}, 0.0, 100.0},
      {{"LaguerreRsi", {0.0}}, 0.0, 100.0},
      {{"EhlersStochastic", {10}}, -1.0, 1.0},
      {{"InverseFisherTransform", {0.05}}, -1.0, 1.0},
      {{"FisherTransform", {10}}, -fisher_edge, fisher_edge},
      {{"UniversalOscillator", {10}}, -1.0, 1.0},
      {{"EvenBetterSinewave", {40, 10}}, -1.0, 1.0},
      {{"AdaptiveCycle", {}}, 3.0, 25.0},
      {{"HilbertDominantCycle", {}}, 0.0, 50.0},
      {{"HtTrendMode", {}}, 0.0, 1.0},
      {{"SineWave", {}}, -1.0, 1.0},
      {{"AutocorrelationPeriodogram", {8, 24}}, 8.0, 24.0},
  };
  const auto steps = test::random_steps(2024, 1500);
  for (const Scale& s : scales) {
    SCOPED_TRACE(label(s.kind));
    auto built = build_indicator(s.kind.kind, s.kind.params);
    ASSERT_TRUE(built.ok());
    std::size_t values = 0;
    for (const auto& step : steps) {
      const auto v = (*built)->update(step.context());
      if (!v) continue;
      ++values;
      ASSERT_GE(*v, s.lo);
      ASSERT_LE(*v, s.hi);
      // The flag and the rounded length take whole values only.
      if (std::string(s.kind.kind) == "HtTrendMode" || std::string(s.kind.kind) == "AdaptiveCycle") {
        ASSERT_EQ(*v, std::round(*v));
      }
    }
    EXPECT_GT(values, 1000u);
  }
}

TEST(DominantCyclePhase, TakesOnePointWhileThePeriodRoundsToZero) {
  // At the 19th close the pipeline first completes: the period is 0.2 × 6 and
  // SP = 0.33 of it, so SP + 0.5 truncates to 0 and the transform takes the
  // newest smoothed price alone (real 0, imag the price).
  DominantCyclePhase dc;
  for (int i = 0; i < 18; ++i) EXPECT_FALSE(dc.advance(7.25));
  ASSERT_TRUE(dc.advance(7.25));
  const double period = 0.8 * 0.0 + 0.2 * 6.0;
  const double sp = 0.67 * 0.0 + period * 0.33;
  EXPECT_EQ(dc.smoothed_period(), sp);
  const auto ph = dc.phase();
  EXPECT_EQ(ph.points, 1u);
  const double real = 7.25 * std::sin(0.0) + 0.0;
  const double imag = 7.25 * std::cos(0.0) + 0.0;
  double phi = std::atan(real / imag) * 57.29577951308232 + 90.0;
  phi = 360.0 / sp + phi;
  EXPECT_GT(phi, 315.0);
  EXPECT_EQ(ph.degrees, phi + (-360.0));
  EXPECT_FALSE(dc.ready());
}

}  // namespace
}  // namespace zk
