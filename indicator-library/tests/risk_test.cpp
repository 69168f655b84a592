// What the vector rows of risk.vec cannot show: the running structures of the
// risk kinds over series long enough to wrap their rings many times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "factory.hpp"

namespace zk {
namespace {

Candle level(double close) { return Candle{0, close, close, close, close, 0.0}; }

// Long strict falls, which fill the rolling maximum to N entries, between
// stretches of levels from a small set, where equal closes (which must evict
// the older entry) are common.
std::vector<double> choppy_levels(std::size_t count) {
  std::vector<double> out;
  std::uint64_t x = 20240611;
  for (std::size_t i = 0; i < count; ++i) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    const double step = static_cast<double>((x >> 33) % 7);  // 0 .. 6
    const double phase = static_cast<double>(i % 100);
    out.push_back(phase < 30.0 ? 150.0 - phase * 0.5 : 100.0 + step * 0.5);
  }
  return out;
}

TEST(UlcerIndex, RollingMaximumAgreesWithAScanOverLongSeries) {
  // The value against the root mean square of the last N percentage
  // drawdowns from a plain scan for the highest of the last N levels. The
  // sums round differently, hence the relative tolerance; a wrong maximum
  // is off by far more.
  for (const std::size_t n : {1u, 2u, 3u, 7u, 16u}) {
    auto built = build_indicator("UlcerIndex", std::vector<double>{static_cast<double>(n)});
    ASSERT_TRUE(built.ok());
    Indicator& ulcer = **built;
    const std::vector<double> levels = choppy_levels(600);
    std::vector<double> squares;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const Candle c = level(levels[i]);
      const std::optional<double> got = ulcer.update(BarContext{c});
      if (i + 1 < n) {
        EXPECT_FALSE(got) << "n " << n << " step " << i;
        continue;
      }
      const double highest = *std::max_element(levels.begin() + static_cast<std::ptrdiff_t>(i + 1 - n),
                                               levels.begin() + static_cast<std::ptrdiff_t>(i + 1));
      const double pct = (levels[i] - highest) * 100.0 / highest;
      squares.push_back(pct * pct);
      if (squares.size() < n) {
        EXPECT_FALSE(got) << "n " << n << " step " << i;
        continue;
      }
      double sum = 0.0;
      for (std::size_t k = squares.size() - n; k < squares.size(); ++k) sum += squares[k];
      const double want = std::sqrt(sum / static_cast<double>(n));
      ASSERT_TRUE(got) << "n " << n << " step " << i;
      EXPECT_NEAR(*got, want, 1e-12 * std::max(1.0, want)) << "n " << n << " step " << i;
    }
  }
}

}  // namespace
}  // namespace zk
