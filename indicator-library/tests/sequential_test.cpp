// What the vector rows of sequential.vec cannot show: the warm-up each kind
// reports (the contract test only bounds it from below for the kinds that
// wait for a setup or a swing), the order of the named outputs, and that the
// wave count's running window extremes find what a scan of the window finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "factory.hpp"

namespace zk {
namespace {

TEST(Sequential, WarmupPeriods) {
  struct Row {
    const char* kind;
    std::vector<double> params;
    std::size_t warmup;
  };
  const Row rows[] = {
      {"TdSetup", {4, 9}, 5},
      // The ring covers the longer of the two look-backs.
      {"TdCountdown", {4, 9, 2, 13}, 5},
      {"TdCombo", {2, 9, 5, 13}, 6},
      {"TdSequential", {3, 9, 3, 13}, 4},
      // The setup and countdown lengths only cap counts.
      {"TdSequential", {1, 1e300, 1, 1e300}, 2},
      {"TdDeMarker", {13}, 14},
      {"TdPressure", {10}, 10},
      {"TdRei", {5}, 11},
      {"TdDWave", {3}, 7},
      // The first comparison of closes, not the first completed setup.
      {"TdLines", {4, 4}, 5},
      {"TdRiskLevel", {2, 7}, 3},
      {"TdMovingAverage", {5, 13}, 13},
      {"TdRangeProjection", {}, 1},
      {"TdTrap", {}, 3},
      {"TdClop", {}, 2},
      {"TdClopwin", {}, 2},
      {"TdOpen", {}, 2},
      {"TdDifferential", {}, 2},
      {"TdPropulsion", {}, 2},
      {"TdCamouflage", {}, 2},
  };
  for (const Row& r : rows) {
    auto built = build_indicator(r.kind, r.params);
    ASSERT_TRUE(built.ok()) << r.kind << ": " << built.error().text();
    EXPECT_EQ((*built)->warmup_period(), r.warmup) << r.kind;
  }
}

TEST(Sequential, NamedOutputsInTheirOrder) {
  struct Row {
    const char* kind;
    std::vector<double> params;
    std::vector<std::string_view> names;
  };
  const Row rows[] = {
      {"TdSequential", {1, 2, 1, 2}, {"setup", "countdown", "direction"}},
      {"TdLines", {1, 1}, {"resistance", "support"}},
      {"TdRiskLevel", {1, 1}, {"buy_risk", "sell_risk"}},
      {"TdMovingAverage", {1, 2}, {"st1", "st2"}},
      {"TdRangeProjection", {}, {"high", "low"}},
  };
  // Falling closes: every kind above has a value by the third bar.
  const Candle bars[] = {{0, 10, 11, 9, 10, 1}, {60000, 10, 10.5, 8, 9, 1}, {120000, 9, 9.5, 7, 8, 1}};
  for (const Row& r : rows) {
    auto built = build_indicator(r.kind, r.params);
    ASSERT_TRUE(built.ok()) << r.kind;
    Indicator& ind = **built;
    std::optional<double> last;
    for (const Candle& c : bars) last = ind.update(BarContext{c});
    ASSERT_TRUE(last.has_value()) << r.kind;
    const OutputView out = ind.outputs();
    ASSERT_EQ(out.size(), r.names.size()) << r.kind;
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out.names[i], r.names[i]) << r.kind;
  }
}

// Bars on a coarse grid, so that equal highs and lows, and bars that hold
// both the window's highest high and lowest low, are common.
std::vector<Candle> coarse_bars(std::size_t count, std::uint64_t seed) {
  std::vector<Candle> out;
  std::uint64_t x = seed;
  double close = 20.0;
  for (std::size_t i = 0; i < count; ++i) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    const double move = static_cast<double>((x >> 33) % 5) - 2.0;
    const double above = static_cast<double>((x >> 40) % 3);
    const double below = static_cast<double>((x >> 50) % 3);
    const double open = close;
    close = close + move;
    const double high = std::max(open, close) + above;
    const double low = std::min(open, close) - below;
    out.push_back(Candle{static_cast<std::int64_t>(i) * 60000, open, high, low, close, 1.0});
  }
  return out;
}

TEST(TdDWave, AgreesWithAScanOfItsWindow) {
  for (const std::size_t n : {1u, 2u, 3u, 6u}) {
    auto built = build_indicator("TdDWave", std::vector<double>{static_cast<double>(n)});
    ASSERT_TRUE(built.ok());
    Indicator& wave = **built;
    const std::vector<Candle> bars = coarse_bars(3000, 77 + n);
    // The rule restated with a scan of the last 2N + 1 bars.
    std::uint64_t w = 0;
    int last = 0;  // +1 high, -1 low
    std::size_t counted = 0;
    for (std::size_t t = 0; t < bars.size(); ++t) {
      const std::optional<double> got = wave.update(BarContext{bars[t]});
      std::optional<double> want;
      if (t + 1 >= 2 * n + 1) {
        const std::size_t first = t - 2 * n;
        const Candle& q = bars[first + n];
        bool high = true;
        bool low = true;
        for (std::size_t k = first; k <= t; ++k) {
          if (k == first + n) continue;
          high = high && q.high > bars[k].high;
          low = low && q.low < bars[k].low;
        }
        const int swing = high && !low ? 1 : low && !high ? -1 : 0;
        if (swing != 0 && swing != last) {
          w = w % 8 + 1;
          last = swing;
          ++counted;
        }
        if (w > 0) want = static_cast<double>(w);
      }
      ASSERT_EQ(got, want) << "N " << n << ", bar " << t;
    }
    EXPECT_GT(counted, 50u) << "N " << n << ": too few swings to test the count";
  }
}

}  // namespace
}  // namespace zk
