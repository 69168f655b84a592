// What the vector rows of statistics.vec cannot show: that the ordered
// windows behind the order-statistic kinds hold, at every step, exactly the
// bits that sorting or scanning the plain window gives (ties and -0 beside +0
// included; the rows compare -0 and 0 as equal).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "blocks/window_extreme.hpp"
#include "blocks/sorted_window.hpp"
#include "blocks/windows.hpp"

namespace zk {
namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A series on a coarse grid, so values repeat often, with zeros of both signs.
std::vector<double> tied_series(std::uint64_t seed, std::size_t length) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> level(-4, 4);
  std::vector<double> out;
  for (std::size_t i = 0; i < length; ++i) {
    const int l = level(rng);
    if (l == 0) {
      out.push_back((rng() & 1) ? -0.0 : 0.0);
    } else {
      out.push_back(0.5 * l);
    }
  }
  return out;
}

TEST(SortedWindow, HoldsTheSortedCopyOfTheWindowAtEveryStep) {
  for (std::size_t period : {1u, 2u, 3u, 8u, 31u}) {
    auto made = SortedWindow::create(period);
    ASSERT_TRUE(made.ok());
    SortedWindow& w = *made;
    std::deque<double> plain;
    const auto series = tied_series(period, 400);
    for (std::size_t step = 0; step < series.size(); ++step) {
      w.push(series[step]);
      plain.push_back(series[step]);
      if (plain.size() > period) plain.pop_front();
      ASSERT_EQ(w.full(), plain.size() == period);
      std::vector<double> expected(plain.begin(), plain.end());
      sort_ascending(expected);
      const auto got = w.sorted();
      ASSERT_EQ(got.size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(same_bits(got[i], expected[i]))
            << "period " << period << ", step " << step << ", index " << i << ": " << got[i] << " vs " << expected[i];
      }
    }
  }
}

TEST(SortedWindow, ChecksItsLength) {
  EXPECT_EQ(SortedWindow::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(SortedWindow::create(MAX_PERIOD + 1).error().text(),
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
}

TEST(WindowRange, FindsWhatAScanFromTheOldestFinds) {
  for (std::size_t period : {1u, 2u, 3u, 7u, 40u}) {
    WindowRange<TieGoesTo::Oldest> queues(period);
    RingWindow<double> plain(period);
    const auto series = tied_series(100 + period, 600);
    for (std::size_t step = 0; step < series.size(); ++step) {
      queues.push(series[step]);
      plain.push(series[step]);
      ASSERT_EQ(queues.full(), plain.full());
      const Extremes want = Extremes::of(plain);
      const Extremes got = queues.extremes();
      ASSERT_TRUE(same_bits(got.lowest, want.lowest)) << "period " << period << ", step " << step;
      ASSERT_TRUE(same_bits(got.highest, want.highest)) << "period " << period << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace zk
