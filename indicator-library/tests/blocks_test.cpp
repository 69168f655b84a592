// The shared building blocks, driven directly: what a vector row through a
// kind cannot show (the window sum's zero rule, the re-sum schedule, the window
// moments before their square root, the cores that no kind exposes as its
// value, the swing follower's pivots and legs).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "averages/sma.hpp"
#include "blocks/addend_if.hpp"
#include "blocks/cmo.hpp"
#include "blocks/hilbert_pipeline.hpp"
#include "blocks/hull_average.hpp"
#include "blocks/lag_window.hpp"
#include "blocks/linear_regression.hpp"
#include "blocks/pair_moments.hpp"
#include "blocks/pair_sum_window.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/rolling_sum.hpp"
#include "blocks/swing_tracker.hpp"
#include "blocks/window_extreme.hpp"
#include "blocks/rsi.hpp"
#include "blocks/window_sum.hpp"
#include "blocks/windows.hpp"

namespace zk {
namespace {

const std::string kTooLong =
    "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";

TEST(RingWindow, DropsTheOldestOnceFull) {
  RingWindow<int> w(3);
  EXPECT_FALSE(w.push(1));
  EXPECT_FALSE(w.push(2));
  EXPECT_FALSE(w.push(3));
  EXPECT_TRUE(w.full());
  EXPECT_EQ(w.push(4), std::optional<int>(1));
  EXPECT_EQ(w.push(5), std::optional<int>(2));
  std::vector<int> seen;
  w.for_each([&](int x) { seen.push_back(x); });
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(w[0], 3);
  EXPECT_EQ(w.oldest(), 3);
  EXPECT_EQ(w.newest(), 5);
  EXPECT_EQ(w.back(1), 4);
  const RingWindow<int> copy = w;
  EXPECT_EQ(copy[2], 5);
  EXPECT_EQ(copy.capacity(), 3u);
}

TEST(WindowSum, ReadsExactlyZeroOverAWindowOfZeros) {
  // The running sum of 0.1, 0.2 and then zeros keeps 5.55e-17 once both have
  // left; the count of non-zero values says the window holds only zeros.
  WindowSum s;
  s.add(0.1);
  s.add(0.2);
  s.remove(0.1);
  EXPECT_EQ(s.value(), 0.30000000000000004 - 0.1);
  EXPECT_FALSE(s.all_zero());
  s.add(0.0);
  s.add(-0.0);
  s.remove(0.2);
  EXPECT_TRUE(s.all_zero());
  EXPECT_EQ(s.value(), 0.0);
  // Another value brings the running sum back as it stands.
  s.add(1.0);
  EXPECT_EQ(s.value(), 1.0 + ((0.30000000000000004 - 0.1) - 0.2));
}

TEST(WindowSum, CountsEveryValueThatIsNotZero) {
  // Zeros of both signs are not counted; NaNs of both signs, infinities and
  // subnormals are. The count goes back down as the same values leave, and a
  // recomputation over a window of them counts the same.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const std::vector<double> values{0.0, -0.0, tiny, -tiny, inf, -inf, nan, -nan, 1.0, -2.5};
  std::size_t plain = 0;
  for (const double x : values) plain += x != 0.0 ? 1 : 0;
  ASSERT_EQ(plain, 8u);
  WindowSum s;
  for (const double x : values) s.add(x);
  EXPECT_EQ(s.nonzero(), plain);
  RingWindow<double> window(values.size());
  for (const double x : values) window.push(x);
  WindowSum recomputed;
  recomputed.recompute(window);
  EXPECT_EQ(recomputed.nonzero(), plain);
  for (const double x : values) s.remove(x);
  EXPECT_EQ(s.nonzero(), 0u);
  EXPECT_TRUE(s.all_zero());
}

TEST(AddendIf, AddsTheBitsABranchWouldAdd) {
  // The sum with x added only where the condition holds, zeros of both signs,
  // infinities and the smallest subnormal included: -0 + -0 must stay -0.
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double sums[] = {-0.0, 0.0, 1.5, -2.25, tiny, -inf, inf, 1e308};
  const double terms[] = {-0.0, 0.0, 3.0, -3.0, tiny, -tiny, inf, 1e308};
  for (const double sum : sums) {
    for (const double x : terms) {
      for (const bool keep : {false, true}) {
        double branched = sum;
        if (keep) branched = sum + x;
        const double masked = sum + addend_if(keep, x);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(masked), std::bit_cast<std::uint64_t>(branched))
            << "sum " << sum << ", x " << x << ", keep " << keep;
      }
    }
  }
}

TEST(KeptOrZero, GivesTheTermOrPositiveZero) {
  // The term as it is where the condition holds, whatever its sign or kind,
  // and +0 (never -0) where it does not.
  const double inf = std::numeric_limits<double>::infinity();
  const double terms[] = {-0.0, 0.0, 3.0, -3.0, std::numeric_limits<double>::denorm_min(), -inf, inf,
                          std::numeric_limits<double>::quiet_NaN()};
  for (const double x : terms) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kept_or_zero(true, x)), std::bit_cast<std::uint64_t>(x)) << x;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kept_or_zero(false, x)), std::uint64_t{0}) << x;
  }
}

TEST(RollingSum, RecomputesAtEveryNthPush) {
  auto made = RollingSum::create(2);
  ASSERT_TRUE(made.ok());
  RollingSum& r = *made;
  // 1e16 + 1 rounds to 1e16; the exact sums at pushes 2 and 4 come from the
  // window, the one at push 3 from the running sum.
  const double inputs[] = {1e16, 1, 1, 1, 1};
  const double sums[] = {1e16, 1e16, 1, 2, 2};
  for (int i = 0; i < 5; ++i) {
    r.push(inputs[i]);
    EXPECT_EQ(r.sum(), sums[i]) << "push " << i + 1;
  }
}

TEST(RollingSum, ZeroRuleBetweenRecomputations) {
  auto made = RollingSum::create(3);
  ASSERT_TRUE(made.ok());
  RollingSum& r = *made;
  for (double x : {0.1, 0.2, 0.0, 0.0}) r.push(x);
  EXPECT_NE(r.sum(), 0.0);
  r.push(0.0);  // the fifth push: no recomputation, but only zeros are held
  EXPECT_EQ(r.sum(), 0.0);
}

TEST(WindowConstructors, CheckTheLengthZeroFirst) {
  EXPECT_EQ(PeriodWindow::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(CandleWindow::create(MAX_PERIOD + 1).error().text(), kTooLong);
  EXPECT_EQ(QuantileWindow::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(RollingSum::create(MAX_PERIOD + 1).error().text(), kTooLong);
  EXPECT_EQ(SmaWithPeriod::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(ValueWindow::create(MAX_PERIOD + 1).error().text(), kTooLong);

  auto v = ValueWindow::create(4);
  ASSERT_TRUE(v.ok());
  EXPECT_FALSE(v->value.has_value());
  EXPECT_EQ(v->window.capacity(), 4u);
  EXPECT_EQ(v->period, 4u);
  EXPECT_EQ(v->accumulator, 0.0);
  auto s = SmaWithPeriod::create(2);
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s->period, 2u);
  EXPECT_FALSE(s->sma.push(1.0));
  EXPECT_EQ(s->sma.push(2.0), 1.5);
}

TEST(WindowQuantile, InterpolatesBetweenNeighbours) {
  auto q = QuantileWindow::create(5);
  ASSERT_TRUE(q.ok());
  for (double x : {5.0, 1.0, 4.0, 2.0, 3.0}) q->window.push(x);
  auto sorted = q->sorted();
  EXPECT_EQ(window_quantile(sorted, 0.75), 4.0);
  EXPECT_EQ(window_quantile(sorted, 0.5), 3.0);
  EXPECT_EQ(window_quantile(sorted, 0.25), 2.0);
  EXPECT_EQ(window_quantile(sorted, 1.0), 5.0);
  EXPECT_EQ(window_quantile(sorted, 0.0), 1.0);

  const std::vector<double> four = {1, 2, 3, 4};
  EXPECT_EQ(window_quantile(four, 0.75), 3.25);
  EXPECT_EQ(window_quantile(four, 0.5), 2.5);
  EXPECT_EQ(window_quantile(four, 0.25), 1.75);
  const std::vector<double> one = {7};
  EXPECT_EQ(window_quantile(one, 0.5), 7.0);
}

TEST(SortAscending, PutsNegativeZeroFirst) {
  std::vector<double> v = {0.0, 1.0, -0.0, -1.0, 0.0};
  sort_ascending(v);
  EXPECT_EQ(v[0], -1.0);
  EXPECT_TRUE(std::signbit(v[1]));
  EXPECT_FALSE(std::signbit(v[2]));
  EXPECT_FALSE(std::signbit(v[3]));
  EXPECT_EQ(v[4], 1.0);
}

// The least-squares line through (i, y_i) at the newest position, refitted
// from scratch: the reference for the running sums.
double naive_line(const std::vector<double>& y) {
  const double n = static_cast<double>(y.size());
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    mx += static_cast<double>(i);
    my += y[i];
  }
  mx /= n;
  my /= n;
  double sxy = 0, sxx = 0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    sxy += (static_cast<double>(i) - mx) * (y[i] - my);
    sxx += (static_cast<double>(i) - mx) * (static_cast<double>(i) - mx);
  }
  const double slope = sxy / sxx;
  return my + slope * (n - 1 - mx);
}

TEST(LinearRegression, FitsTheLineAtTheNewestBar) {
  auto made = LinearRegression::create(3);
  ASSERT_TRUE(made.ok());
  LinearRegression& lr = *made;
  EXPECT_FALSE(lr.push(1.0));
  EXPECT_FALSE(lr.push(std::nan("")));  // refused, not counted
  EXPECT_FALSE(lr.push(2.0));
  EXPECT_EQ(lr.push(3.0), 3.0);

  auto flat = LinearRegression::create(4);
  ASSERT_TRUE(flat.ok());
  std::optional<double> last;
  for (int i = 0; i < 9; ++i) last = flat->push(2.5);
  EXPECT_EQ(last, 2.5);
}

TEST(LinearRegression, FollowsAFreshFitOverALongSeries) {
  auto made = LinearRegression::create(5);
  ASSERT_TRUE(made.ok());
  std::mt19937_64 rng(11);
  std::normal_distribution<double> step(0.0, 1.0);
  std::vector<double> all;
  double y = 1e6;
  for (int i = 0; i < 200; ++i) {
    y += step(rng);
    all.push_back(y);
    auto got = made->push(y);
    if (all.size() < 5) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    const std::vector<double> window(all.end() - 5, all.end());
    EXPECT_NEAR(*got, naive_line(window), 1e-12 * std::fabs(y)) << "push " << i;
  }
}

TEST(LinearRegression, Checks) {
  EXPECT_EQ(LinearRegression::create(0).error().text(), "invalid period: linear regression needs period >= 2");
  EXPECT_EQ(LinearRegression::create(1).error().text(), "invalid period: linear regression needs period >= 2");
  EXPECT_EQ(LinearRegression::create(MAX_PERIOD + 1).error().text(), kTooLong);
}

TEST(Cmo, WorkedExample) {
  auto made = Cmo::create(2);
  ASSERT_TRUE(made.ok());
  Cmo& c = *made;
  EXPECT_FALSE(c.push(10));
  EXPECT_FALSE(c.push(11));
  EXPECT_FALSE(c.push(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(c.push(10), 0.0);            // a rise of 1 and a fall of 1
  EXPECT_EQ(c.push(12), 100.0 / 3.0);    // the fall of 1 and a rise of 2
  EXPECT_EQ(Cmo::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(Cmo::create(MAX_PERIOD + 1).error().text(), kTooLong);
}

TEST(Cmo, FlatWindowIsExactlyZero) {
  // With N = 4 the rises 0.05, 1.1 and 1.1 (as doubles) are summed exactly at
  // the eighth change and then leave one by one; the running sum keeps
  // 2.2e-16 once the window holds four zero changes, before the next re-sum.
  auto made = Cmo::create(4);
  ASSERT_TRUE(made.ok());
  std::vector<std::optional<double>> got;
  for (double x : {1.0, 1.0, 1.0, 1.0, 1.0, 1.05, 2.15, 3.25, 3.25, 3.25, 3.25, 3.25}) got.push_back(made->push(x));
  EXPECT_EQ(got[4], 0.0);
  EXPECT_EQ(got[10], 100.0);
  EXPECT_EQ(got[11], 0.0);
}

TEST(Cmo, StaysWithinItsScale) {
  // Changes of every size, from 1e6 down to 1e-9, with flat stretches: every
  // value lies in [-100, 100] and every flat window gives exactly 0.
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (std::size_t n : {2u, 3u, 5u, 8u}) {
    auto made = Cmo::create(n);
    ASSERT_TRUE(made.ok());
    double x = 0.0;
    std::size_t flat = 0;
    for (int i = 0; i < 20000; ++i) {
      const double r = unit(rng);
      double change = 0.0;
      if (r > 0.4) change = (unit(rng) - 0.5) * std::pow(10.0, std::floor(unit(rng) * 16.0) - 9.0);
      const double next = x + change;
      flat = next == x ? flat + 1 : 0;
      x = next;
      auto v = made->push(x);
      if (!v) continue;
      ASSERT_GE(*v, -100.0) << "n " << n << " step " << i;
      ASSERT_LE(*v, 100.0) << "n " << n << " step " << i;
      if (flat >= n) {
        ASSERT_EQ(*v, 0.0) << "n " << n << " step " << i;
      }
    }
  }
}

TEST(WindowRange, NewestTiesMatchAScanOfEachWindow) {
  // Values on a coarse grid, so equal values meet in every window.
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> tick(-6, 6);
  for (std::size_t n : {1u, 2u, 5u, 17u}) {
    WindowRange<TieGoesTo::Newest> window(n);
    std::vector<std::pair<double, double>> all;
    for (int i = 0; i < 400; ++i) {
      const double low = 0.5 * tick(rng);
      const double high = low + 0.5 * (tick(rng) + 6);
      all.emplace_back(high, low);
      const auto got = window.push_extremes(high, low);
      if (all.size() < n) {
        ASSERT_FALSE(got) << "n " << n << " step " << i;
        continue;
      }
      Extremes want;
      for (std::size_t k = all.size() - n; k < all.size(); ++k) want.take(all[k].second, all[k].first);
      ASSERT_TRUE(got);
      ASSERT_EQ(got->highest, want.highest) << "n " << n << " step " << i;
      ASSERT_EQ(got->lowest, want.lowest) << "n " << n << " step " << i;
    }
  }
}

// Equal extremes differ only in the sign of a zero and in where they stand:
// the tie rule decides both.
TEST(WindowExtreme, TheTieRuleChoosesAmongEqualExtremes) {
  WindowExtreme<true, TieGoesTo::Oldest> oldest(3);
  WindowExtreme<true, TieGoesTo::Newest> newest(3);
  WindowExtreme<false, TieGoesTo::Newest> newest_low(3);
  for (double x : {0.0, -0.0, -1.0}) {
    oldest.push(x);
    newest.push(x);
    newest_low.push(-x);
  }
  EXPECT_FALSE(std::signbit(oldest.value()));
  EXPECT_EQ(oldest.position(), 0u);
  EXPECT_TRUE(std::signbit(newest.value()));
  EXPECT_EQ(newest.position(), 1u);
  EXPECT_FALSE(std::signbit(newest_low.value()));  // the lowest of -0, +0, 1 is the newer zero
  EXPECT_EQ(newest_low.position(), 1u);
  oldest.push(-2.0);  // the +0 leaves: the -0 is the highest now
  EXPECT_TRUE(std::signbit(oldest.value()));
  EXPECT_EQ(oldest.position(), 0u);
}

TEST(WindowRange, NeverTakesANaN) {
  const double nan = std::nan("");
  WindowRange<TieGoesTo::Newest> window(2);
  window.push(nan, nan);
  Extremes e = window.extremes();
  EXPECT_EQ(e.highest, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(e.lowest, std::numeric_limits<double>::infinity());
  window.push(3.0, 1.0);
  e = window.extremes();
  EXPECT_EQ(e.highest, 3.0);
  EXPECT_EQ(e.lowest, 1.0);
  window.push(nan, nan);
  e = window.extremes();
  EXPECT_EQ(e.highest, 3.0);
  EXPECT_EQ(e.lowest, 1.0);
}

TEST(PairSumWindow, DropsBeforeOrAfterAppendingAsTheKindSays) {
  // 1e16 + 1 rounds to 1e16: dropping 1e16 first keeps the 1, appending
  // first loses it.
  auto drop_first = PairSumWindow::create(1);
  auto append_first = PairSumWindow::create(1);
  ASSERT_TRUE(drop_first.ok() && append_first.ok());
  drop_first->push(1e16, 0.0);
  drop_first->push(1.0, 2.0);
  EXPECT_EQ(drop_first->first_sum(), 1.0);
  EXPECT_EQ(drop_first->second_sum(), 2.0);
  append_first->append(1e16, 0.0);
  append_first->append(1.0, 2.0);
  EXPECT_EQ(append_first->first_sum(), 0.0);
  EXPECT_EQ(append_first->second_sum(), 2.0);
  EXPECT_TRUE(append_first->full());
}

TEST(PairSumWindow, EachSideReadsZeroOverItsZeros) {
  // After 0.1 and 0.2 leave, the first members' running sum keeps
  // 2.7755575615628914e-17 over the zeros that remain.
  auto w = PairSumWindow::create(2);
  ASSERT_TRUE(w.ok());
  w->push(0.1, 0.0);
  EXPECT_FALSE(w->full());
  w->push(0.2, 0.0);
  w->push(0.0, 3.0);
  EXPECT_EQ(w->first_sum(), 0.30000000000000004 - 0.1);
  w->push(0.0, 0.0);
  EXPECT_EQ(w->first_sum(), 0.0);
  EXPECT_EQ(w->second_sum(), 3.0);
  w->push(0.0, 0.0);
  EXPECT_EQ(w->second_sum(), 0.0);
}

TEST(PairSumWindow, RecomputesBothSumsFromTheWindow) {
  // 1e16 swamps the 1 after it; once it has left, the running sums hold 1
  // for a window of 1 and 1 (and 3 for 1 and 3) until they are recomputed.
  auto w = PairSumWindow::create(2);
  ASSERT_TRUE(w.ok());
  w->push(1e16, 1e16);
  w->push(1.0, 1.0);
  w->push(1.0, 3.0);
  EXPECT_EQ(w->first_sum(), 1.0);
  EXPECT_EQ(w->second_sum(), 3.0);
  w->recompute();
  EXPECT_EQ(w->first_sum(), 2.0);
  EXPECT_EQ(w->second_sum(), 4.0);
  // The running sums go on from the recomputed ones.
  w->push(5.0, 0.0);
  EXPECT_EQ(w->first_sum(), 6.0);
  EXPECT_EQ(w->second_sum(), 3.0);
}

TEST(PairSumWindow, ChecksItsLength) {
  EXPECT_EQ(PairSumWindow::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(PairSumWindow::create(MAX_PERIOD + 1).error().text(), kTooLong);
}

TEST(HullLengths, HalfFullAndRoundedRoot) {
  struct Row {
    std::size_t p, half, root;
  };
  // √3 = 1.73 rounds up to 2, √2 = 1.41 and √20 = 4.47 round down.
  const Row rows[] = {{1, 1, 1}, {2, 1, 1}, {3, 1, 2}, {9, 4, 3}, {16, 8, 4}, {20, 10, 4}, {30, 15, 5},
                      {MAX_PERIOD, MAX_PERIOD / 2, 4096}};
  for (const Row& r : rows) {
    const HullLengths n = HullLengths::of(r.p);
    EXPECT_EQ(n.half, r.half) << r.p;
    EXPECT_EQ(n.full, r.p) << r.p;
    EXPECT_EQ(n.root, r.root) << r.p;
    EXPECT_EQ(n.warmup(), r.p + r.root - 1) << r.p;
  }
}

TEST(HilbertPipeline, FillsItsHistoriesBeforeTheFirstPeriod) {
  // Smoothed prices from the 4th close, the first full pass at the 19th; over
  // a constant series the discriminator stays below its tolerance, so the
  // period starts at 0.8 * 0 + 0.2 * 6 and creeps toward 6.
  HilbertPipeline p;
  double previous = 0.0;
  for (int close = 1; close <= 40; ++close) {
    const HilbertPipeline::Step step = p.push(3.5);
    EXPECT_EQ(step.smoothed, close >= 4) << close;
    if (step.smoothed) {
      EXPECT_EQ(step.smooth, 3.5) << close;
    }
    EXPECT_EQ(step.complete, close >= 19) << close;
    if (close == 19) {
      EXPECT_EQ(p.period(), 0.2 * 6.0);
    }
    if (close > 19) {
      EXPECT_EQ(p.period(), 0.8 * previous + 0.2 * 6.0) << close;
      EXPECT_LT(p.period(), 6.0);
    }
    previous = p.period();
  }
  EXPECT_EQ(p.closes(), 7u);
}

// The window moments that the deviation stops share with the Bollinger bands:
// a vector row through a kind shows them only after a square root and a sum.
TEST(RollingMoments, GivesPopulationAndSampleVarianceFarFromZero) {
  auto made = RollingMoments::create(4);
  ASSERT_TRUE(made.ok());
  RollingMoments& m = *made;
  // About 1e9 the squares of the raw values would swallow the spread; the
  // sums about the shift keep it exact. The fourth push recentres on the mean
  // 1e9 + 2.5: deviations -1.5, -0.5, 0.5, 1.5, so S1 = 0 and S2 = 5.
  for (double x : {1e9 + 1, 1e9 + 2, 1e9 + 3}) {
    m.push(x);
    EXPECT_FALSE(m.full());
  }
  m.push(1e9 + 4);
  ASSERT_TRUE(m.full());
  EXPECT_EQ(m.mean(), 1e9 + 2.5);
  EXPECT_EQ(m.population_variance(), 1.25);   // 5 / 4
  EXPECT_EQ(m.sample_variance(), 5.0 / 3.0);  // fma(4, -0, 5) / 3
  // 1e9 + 1 leaves and 1e9 + 5 enters about the same shift: S1 = 1.5 + 2.5,
  // S2 = (5 - 2.25) + 6.25, so m = 1 and the variances stay 1.25 and 5 / 3.
  m.push(1e9 + 5);
  EXPECT_EQ(m.mean(), 1e9 + 3.5);
  EXPECT_EQ(m.population_variance(), 1.25);
  EXPECT_EQ(m.sample_variance(), 5.0 / 3.0);
}

TEST(RollingMoments, ConstantWindowHasNoVariance) {
  auto made = RollingMoments::create(2);
  ASSERT_TRUE(made.ok());
  for (int i = 0; i < 5; ++i) made->push(0.1);
  EXPECT_EQ(made->mean(), 0.1);
  EXPECT_EQ(made->population_variance(), 0.0);
  EXPECT_EQ(made->sample_variance(), 0.0);
}

// A kind that recomputes only once its window rolls defers the recomputation
// that falls due as the window fills; the next push then recomputes about the
// window it holds, exactly as a window filled by plain pushes would be.
TEST(RollingMoments, DeferredRecomputationWaitsForTheNextPush) {
  auto deferred = RollingMoments::create(3);
  auto plain = RollingMoments::create(3);
  ASSERT_TRUE(deferred.ok() && plain.ok());
  for (double x : {0.1, 0.7, 0.7}) {
    deferred->push_deferring_recompute(x);
    plain->push(x);
  }
  ASSERT_TRUE(deferred->full());
  // About the first value: 0.1 + (0.6 + 0.6) / 3. About the recomputed mean
  // 1.5 / 3 the residue of the deviations leaves the mean one unit lower.
  EXPECT_EQ(deferred->mean(), 0.5);
  EXPECT_EQ(plain->mean(), 0.49999999999999994);

  deferred->push(0.3);
  auto fresh = RollingMoments::create(3);
  ASSERT_TRUE(fresh.ok());
  for (double x : {0.7, 0.7, 0.3}) fresh->push(x);
  EXPECT_EQ(deferred->mean(), fresh->mean());
  EXPECT_EQ(deferred->sample_variance(), fresh->sample_variance());
}

TEST(RollingMoments, ChecksItsLength) {
  EXPECT_EQ(RollingMoments::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(RollingMoments::create(MAX_PERIOD + 1).error().text(),
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
}

struct SwingCase {
  const char* name;
  std::vector<std::pair<double, double>> bars;  // high, low
  std::vector<bool> confirms;
  std::vector<SwingPivot> pivots;
  SwingLeg leg;
};

TEST(SwingTracker, FollowsLegsAndConfirmsPivots) {
  const SwingCase cases[] = {
      {"highs rising on every bar never reverse, however low a bar reaches",
       {{100, 99}, {101, 50}, {102, 90}, {103, 10}},
       {false, false, false, false},
       {},
       {1, 103, 3}},
      {"a low of exactly (1 - 0.05) x 100 confirms the high; an equal high kept its bar",
       {{90, 89}, {95, 94}, {98, 97}, {100, 99}, {99, 96}, {100, 97}, {98, 96}, {99, 95}},
       {false, false, false, false, false, false, false, true},
       {{100, 1, 3}},
       {-1, 95, 7}},
      {"a low of 95.5 is not far enough",
       {{90, 89}, {95, 94}, {98, 97}, {100, 99}, {99, 96}, {100, 97}, {98, 96}, {99, 95.5}},
       {false, false, false, false, false, false, false, false},
       {},
       {1, 100, 3}},
      {"on a falling leg from 100 a high of 104.9 is not far enough and one of exactly 105 is",
       {{110, 109}, {104, 100}, {104.9, 101}, {105, 102}},
       {false, true, false, true},
       {{110, 1, 0}, {100, -1, 1}},
       {1, 105, 3}},
      {"an equal low keeps the earlier bar of the extreme",
       {{110, 109}, {104, 100}, {103, 100}, {105.5, 101}},
       {false, true, false, true},
       {{110, 1, 0}, {100, -1, 1}},
       {1, 105.5, 3}},
      {"at or below zero the fraction no longer lies beyond the extreme, so flat bars reverse every time",
       {{0, -1}, {-0.5, -0.5}, {-0.5, -0.5}, {-0.5, -0.5}},
       {false, true, true, true},
       {{0, 1, 0}, {-0.5, -1, 1}, {-0.5, 1, 2}},
       {-1, -0.5, 3}},
  };
  for (const SwingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SwingTracker<4> t(kSwingDeviation);
    EXPECT_FALSE(t.leg().has_value());
    for (std::size_t i = 0; i < c.bars.size(); ++i) {
      EXPECT_EQ(t.update(c.bars[i].first, c.bars[i].second), c.confirms[i]) << "bar " << i;
    }
    EXPECT_EQ(t.bars(), c.bars.size());
    ASSERT_EQ(t.pivots().size(), c.pivots.size());
    for (std::size_t i = 0; i < c.pivots.size(); ++i) {
      EXPECT_EQ(t.pivots()[i].price, c.pivots[i].price) << "pivot " << i;
      EXPECT_EQ(t.pivots()[i].kind, c.pivots[i].kind) << "pivot " << i;
      EXPECT_EQ(t.pivots()[i].bar, c.pivots[i].bar) << "pivot " << i;
    }
    ASSERT_TRUE(t.leg().has_value());
    EXPECT_EQ(t.leg()->direction, c.leg.direction);
    EXPECT_EQ(t.leg()->extreme, c.leg.extreme);
    EXPECT_EQ(t.leg()->extreme_bar, c.leg.extreme_bar);
  }
}

TEST(SwingTracker, KeepsTheNewestPivotsOnly) {
  SwingTracker<2> t(kSwingDeviation);
  const std::pair<double, double> bars[] = {{110, 109}, {104, 100}, {106, 101}, {100, 100}};
  int confirmed = 0;
  for (const auto& [high, low] : bars) confirmed += t.update(high, low) ? 1 : 0;
  EXPECT_EQ(confirmed, 3);
  ASSERT_TRUE(t.full());
  ASSERT_EQ(t.pivots().size(), 2u);
  EXPECT_EQ(t.pivots()[0].price, 100);
  EXPECT_EQ(t.pivots()[0].bar, 1u);
  EXPECT_FALSE(t.pivots()[0].is_high());
  EXPECT_EQ(t.pivots()[1].price, 106);
  EXPECT_EQ(t.pivots()[1].bar, 2u);
  EXPECT_TRUE(t.pivots()[1].is_high());
}

TEST(NearEqual, RelativeToTheLargerMagnitude) {
  struct Row {
    double a, b, t;
    bool equal;
  };
  const double tiny = 1e-310;  // below the smallest normal double
  const Row rows[] = {
      {100, 103, 0.03, true},       // 3 <= 3.09
      {100, 103.2, 0.03, false},    // 3.2 > 3.096
      {10, 11, 0.1, true},          // 1 <= 1.1
      {10, 11.2, 0.1, false},       // 1.2 > 1.12
      {-10, -11, 0.1, true},        // magnitudes, not signed values
      {1, 0.5, 0.5, true},          // exactly at the tolerance
      {1, 0.5, 0.25, false},
      {0, 0, 0.03, true},
      {0, -0.0, 0, true},
      {tiny, 0, 0.5, true},         // the scale is raised to the smallest normal double
      {tiny, 0, 1e-3, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(near_equal(r.a, r.b, r.t), r.equal) << r.a << " vs " << r.b << " within " << r.t;
    EXPECT_EQ(near_equal(r.b, r.a, r.t), r.equal) << "symmetric";
  }
}

// Against a plain scan of the window, on small whole numbers so that ties are
// common: the extreme, the place it stands (the oldest or the newest of a
// tie), and whether each place holds a strict extreme. Short windows are
// scanned by the block itself and long ones folded in blocks; both lengths are
// checked.
template <bool Highest, TieGoesTo Tie = TieGoesTo::Oldest>
void check_window_extreme(std::size_t n, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> draw(0, 4);
  WindowExtreme<Highest, Tie> w(n);
  std::vector<double> held;
  for (int step = 0; step < 400; ++step) {
    const double x = draw(rng);
    w.push(x);
    held.push_back(x);
    if (held.size() > n) held.erase(held.begin());
    EXPECT_EQ(w.full(), held.size() == n);
    std::size_t at = 0;
    for (std::size_t i = 1; i < held.size(); ++i) {
      const bool newest = Tie == TieGoesTo::Newest;
      if (Highest ? (held[i] > held[at] || (newest && held[i] == held[at]))
                  : (held[i] < held[at] || (newest && held[i] == held[at]))) {
        at = i;
      }
    }
    ASSERT_EQ(w.value(), held[at]) << "n " << n << ", step " << step;
    ASSERT_EQ(w.position(), at) << "n " << n << ", step " << step;
    if constexpr (Tie == TieGoesTo::Oldest) {
      for (std::size_t p = 0; p < held.size(); ++p) {
        bool strict = true;
        for (std::size_t i = 0; i < held.size(); ++i) {
          if (i != p && !(Highest ? held[p] > held[i] : held[p] < held[i])) strict = false;
        }
        ASSERT_EQ(w.unique_at(p), strict) << "n " << n << ", step " << step << ", place " << p;
      }
    }
  }
}

TEST(WindowExtreme, FindsWhatAScanFinds) {
  for (std::size_t n : {1u, 2u, 3u, 5u, 8u, 9u, 16u, 33u}) {
    check_window_extreme<true>(n, static_cast<std::uint32_t>(n));
    check_window_extreme<false>(n, static_cast<std::uint32_t>(100 + n));
    check_window_extreme<true, TieGoesTo::Newest>(n, static_cast<std::uint32_t>(200 + n));
    check_window_extreme<false, TieGoesTo::Newest>(n, static_cast<std::uint32_t>(300 + n));
  }
}

TEST(Rsi, SeedsOnMeansThenSmoothsWithOneFusedStep) {
  // N = 4: the seed means of the first four changes give 36.36...; the later
  // values follow fma(average, 3, x) × 0.25. The fourth value is one unit
  // lower than (average × 3 + x) × 0.25 or (average × 3 + x) / 4 would give
  // (76.20237351655217), worked with exact fractions.
  auto made = Rsi::create(4);
  ASSERT_TRUE(made.ok());
  Rsi& rsi = *made;
  const double closes[] = {9.6, 9.5, 9.6, 9.9, 9.3, 9.9, 9.5, 10.9};
  const std::optional<double> want[] = {std::nullopt,      std::nullopt,       std::nullopt,      std::nullopt,
                                        36.36363636363641, 63.157894736842124, 45.95744680851064, 76.20237351655216};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rsi.push(closes[i]), want[i]) << "input " << i + 1;
    if (i == 5) {
      // A refused input is not a step: the next change is against 9.9.
      EXPECT_FALSE(rsi.push(std::numeric_limits<double>::quiet_NaN()));
      EXPECT_FALSE(rsi.push(-std::numeric_limits<double>::infinity()));
    }
  }
  EXPECT_EQ(rsi.warmup_period(), 5u);
}

TEST(Rsi, WithoutMovementGivesFifty) {
  auto made = Rsi::create(1);
  ASSERT_TRUE(made.ok());
  EXPECT_FALSE(made->push(3.0));
  EXPECT_EQ(made->push(3.0), 50.0);
  EXPECT_EQ(made->push(4.0), 100.0);
  EXPECT_EQ(made->push(2.0), 0.0);
  EXPECT_EQ(made->push(2.0), 50.0);
}

TEST(Rsi, ChecksItsPeriod) {
  EXPECT_EQ(Rsi::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(Rsi::create(MAX_PERIOD + 1).error().text(), kTooLong);
  EXPECT_TRUE(Rsi::create(MAX_PERIOD).ok());
}

TEST(LagWindow, GivesTheValueNPushesBack) {
  auto made = LagWindow::create(3);
  ASSERT_TRUE(made.ok());
  LagWindow& lag = *made;
  EXPECT_EQ(lag.period(), 3u);
  EXPECT_EQ(lag.warmup_period(), 4u);
  EXPECT_FALSE(lag.latest());
  const std::optional<double> want[] = {std::nullopt, std::nullopt, std::nullopt, 1.0, 2.0, 3.0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lag.push(i + 1.0), want[i]) << "push " << i + 1;
  EXPECT_EQ(lag.keep(-2.5), -2.5);
  EXPECT_EQ(lag.latest(), -2.5);
  EXPECT_EQ(lag.push(7.0), 4.0);
  EXPECT_EQ(lag.latest(), -2.5);  // only the owner changes it
}

TEST(LagWindow, ChecksItsPeriod) {
  EXPECT_EQ(LagWindow::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(LagWindow::create(MAX_PERIOD + 1).error().text(), kTooLong);
}

TEST(WindowRange, GivesWhatAScanFromTheOldestGives) {
  // Values drawn from a small set, so that equal extremes (zeros of both
  // signs among them), infinities and NaNs meet in every window; the scan
  // takes a value only when it is strictly beyond the extreme so far.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double pool[] = {-0.0, 0.0, 1.0, -1.0, 2.5, 2.5, inf, -inf, nan, 0.0, -0.0, 1.0};
  std::mt19937_64 rng(11);
  for (std::size_t n : {1u, 2u, 3u, 5u, 8u, 9u, 20u}) {
    WindowRange<TieGoesTo::Oldest> fast(n);
    std::vector<double> window;
    for (int i = 0; i < 5000; ++i) {
      const double x = pool[rng() % std::size(pool)];
      fast.push(x);
      window.push_back(x);
      if (window.size() > n) window.erase(window.begin());
      ASSERT_EQ(fast.full(), window.size() == n);
      double hi = -inf;
      double lo = inf;
      for (double v : window) {
        if (v > hi) hi = v;
        if (v < lo) lo = v;
      }
      ASSERT_EQ(fast.extremes().highest, hi) << "n " << n << " push " << i;
      ASSERT_EQ(std::signbit(fast.extremes().highest), std::signbit(hi)) << "n " << n << " push " << i;
      ASSERT_EQ(fast.extremes().lowest, lo) << "n " << n << " push " << i;
      ASSERT_EQ(std::signbit(fast.extremes().lowest), std::signbit(lo)) << "n " << n << " push " << i;
    }
  }
}

// The two-series moments of the pair kinds (and of `KylesLambda`), read before
// any kind turns them into a beta, a correlation or a spread.
TEST(PairMoments, GivesTheWindowMomentsFarFromZero) {
  auto made = PairMoments::create(4, "pair needs period >= 2");
  ASSERT_TRUE(made.ok());
  PairMoments& m = *made;
  // The fourth push recentres on the means 1e9 + 2.5 and 2e9 + 2.5: x
  // deviates by -1.5 -0.5 0.5 1.5 and y by -0.5 -1.5 1.5 0.5, so Sxx = Syy = 5
  // and Sxy = 3.
  const std::pair<double, double> first[] = {{1e9 + 1, 2e9 + 2}, {1e9 + 2, 2e9 + 1}, {1e9 + 3, 2e9 + 4}};
  for (auto [x, y] : first) {
    m.push(x, y);
    EXPECT_FALSE(m.full());
  }
  m.push(1e9 + 4, 2e9 + 3);
  ASSERT_TRUE(m.full());
  EXPECT_EQ(m.mean_x(), 1e9 + 2.5);
  EXPECT_EQ(m.mean_y(), 2e9 + 2.5);
  EXPECT_EQ(m.variance_x(), 1.25);
  EXPECT_EQ(m.variance_y(), 1.25);
  EXPECT_EQ(m.covariance(), 0.75);
  EXPECT_EQ(m.slope_x_on_y(), 0.75 / 1.25);
  EXPECT_EQ(m.correlation(), 0.75 / 1.25);
  // (1e9 + 1, 2e9 + 2) leaves and (1e9 + 5, 2e9 + 6) enters about the same
  // shift: x offsets 2 3 4 5 and y offsets 1 4 3 6 have the variances 1.25
  // and 3.25 and the covariance 1.75.
  m.push(1e9 + 5, 2e9 + 6);
  EXPECT_EQ(m.mean_x(), 1e9 + 3.5);
  EXPECT_EQ(m.mean_y(), 2e9 + 3.5);
  EXPECT_EQ(m.variance_x(), 1.25);
  EXPECT_EQ(m.variance_y(), 3.25);
  EXPECT_EQ(m.covariance(), 1.75);
  EXPECT_EQ(m.slope_x_on_y(), 1.75 / 3.25);
  EXPECT_EQ(m.slope_y_on_x(), 1.75 / 1.25);
}

TEST(PairMoments, FollowsAFreshComputationOverALongSeries) {
  std::mt19937_64 rng(77);
  std::normal_distribution<double> step(0.0, 1.0);
  for (std::size_t n : {2u, 5u, 16u}) {
    auto made = PairMoments::create(n, "pair needs period >= 2");
    ASSERT_TRUE(made.ok());
    std::vector<std::pair<double, double>> all;
    double x = 5000.0;
    double y = -300.0;
    for (int i = 0; i < 3000; ++i) {
      x += step(rng);
      y += 0.5 * step(rng);
      made->push(x, y);
      all.emplace_back(x, y);
      if (all.size() < n) continue;
      // Two passes over the last n pairs.
      double mx = 0.0;
      double my = 0.0;
      for (std::size_t k = all.size() - n; k < all.size(); ++k) {
        mx += all[k].first;
        my += all[k].second;
      }
      mx /= static_cast<double>(n);
      my /= static_cast<double>(n);
      double vx = 0.0;
      double vy = 0.0;
      double c = 0.0;
      for (std::size_t k = all.size() - n; k < all.size(); ++k) {
        vx += (all[k].first - mx) * (all[k].first - mx);
        vy += (all[k].second - my) * (all[k].second - my);
        c += (all[k].first - mx) * (all[k].second - my);
      }
      vx /= static_cast<double>(n);
      vy /= static_cast<double>(n);
      c /= static_cast<double>(n);
      ASSERT_NEAR(made->mean_x(), mx, 1e-9 * std::fabs(mx)) << "n " << n << ", push " << i;
      ASSERT_NEAR(made->mean_y(), my, 1e-9 * std::fabs(my)) << "n " << n << ", push " << i;
      ASSERT_NEAR(made->variance_x(), vx, 1e-7 * (vx + 1.0)) << "n " << n << ", push " << i;
      ASSERT_NEAR(made->variance_y(), vy, 1e-7 * (vy + 1.0)) << "n " << n << ", push " << i;
      ASSERT_NEAR(made->covariance(), c, 1e-7 * (std::sqrt(vx * vy) + 1.0)) << "n " << n << ", push " << i;
    }
  }
}

TEST(PairMoments, ConstantSeriesHasNoVarianceAndNoSlope) {
  auto made = PairMoments::create(3, "pair needs period >= 2");
  ASSERT_TRUE(made.ok());
  for (double x : {1.0, 4.0, 2.0, 8.0}) made->push(x, 7.0);
  EXPECT_EQ(made->variance_y(), 0.0);
  EXPECT_EQ(made->slope_x_on_y(), 0.0);
  EXPECT_EQ(made->correlation(), 0.0);
  EXPECT_EQ(made->covariance(), 0.0);
}

TEST(PairMoments, ChecksItsLengthWithTheOwnersText) {
  for (std::size_t n : {std::size_t{0}, std::size_t{1}}) {
    EXPECT_EQ(PairMoments::create(n, "kyle's lambda needs window >= 2").error().text(),
              "invalid period: kyle's lambda needs window >= 2");
  }
  EXPECT_EQ(PairMoments::create(MAX_PERIOD + 1, "x").error().text(), kTooLong);
  EXPECT_TRUE(PairMoments::create(MAX_PERIOD, "x").ok());
  EXPECT_TRUE(PairMoments::create(2, "x").ok());
}

}  // namespace
}  // namespace zk
