// What the vector rows of statistics.vec cannot show: that the ordered
// windows behind the order-statistic kinds hold, at every step, exactly the
// bits that sorting or scanning the plain window gives (ties and -0 beside +0
// included; the rows compare -0 and 0 as equal).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "blocks/placed_window.hpp"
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

// The tied series with, now and then, infinities and NaNs of either sign,
// which the total order puts at the ends.
std::vector<double> wild_series(std::uint64_t seed, std::size_t length) {
  std::vector<double> out = tied_series(seed, length);
  std::mt19937_64 rng(seed + 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double wild[] = {inf, -inf, nan, -nan, 1e300, -1e-300};
  for (double& v : out) {
    if (rng() % 7 == 0) v = wild[rng() % std::size(wild)];
  }
  return out;
}

// The tied series with, now and then, infinities and values near the ends
// of the range, but no NaN: what the count at or below a newest value takes.
std::vector<double> infinite_series(std::uint64_t seed, std::size_t length) {
  std::vector<double> out = tied_series(seed, length);
  std::mt19937_64 rng(seed + 2);
  const double inf = std::numeric_limits<double>::infinity();
  const double far[] = {inf, -inf, 1e300, -1e300, std::numeric_limits<double>::max()};
  for (double& v : out) {
    if (rng() % 6 == 0) v = far[rng() % std::size(far)];
  }
  return out;
}

// Positive values on a grid, so that they repeat, with +0, +inf and NaN
// among them; and in every third stretch of `stretch` steps values with the
// sign bit set as well: -0, negatives and -NaN.
std::vector<double> signed_stretches_series(std::uint64_t seed, std::size_t length, std::size_t stretch) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> level(1, 8);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> out;
  for (std::size_t step = 0; step < length; ++step) {
    const bool signed_stretch = step / stretch % 3 == 1;
    double v = 0.5 * level(rng);
    switch (rng() % 12) {
      case 0: v = signed_stretch ? -0.0 : v; break;
      case 1: v = signed_stretch ? -v : v; break;
      case 2: v = signed_stretch ? -nan : v; break;
      case 3: v = 0.0; break;
      case 4: v = std::numeric_limits<double>::infinity(); break;
      case 5: v = nan; break;
      default: break;
    }
    out.push_back(v);
  }
  return out;
}

// A walk that runs up, down, flat and half as fast up again, `run` steps at
// a time, on a grid of quarters so that values repeat: the window's newest
// values then sit at one end of its order and the oldest at the other.
std::vector<double> drifting_series(std::uint64_t seed, std::size_t length, std::size_t run) {
  std::mt19937_64 rng(seed);
  std::vector<double> out;
  double x = 0.0;
  for (std::size_t step = 0; step < length; ++step) {
    const int phase = static_cast<int>(step / run % 4);
    const double drift = phase == 0 ? 1.0 : phase == 1 ? -1.0 : phase == 2 ? 0.0 : 0.5;
    x += drift + 0.25 * static_cast<double>(static_cast<int>(rng() % 3) - 1);
    out.push_back(x);
  }
  return out;
}

// The same length and, entry by entry, the same bits.
::testing::AssertionResult same_list(std::span<const double> got, const std::vector<double>& expected) {
  if (got.size() != expected.size()) {
    return ::testing::AssertionFailure() << got.size() << " entries, " << expected.size() << " expected";
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (!same_bits(got[i], expected[i])) {
      return ::testing::AssertionFailure() << "index " << i << ": " << got[i] << " vs " << expected[i];
    }
  }
  return ::testing::AssertionSuccess();
}

// The last `period` values as a plain list, and that list sorted: what the
// ordered windows must match.
struct PlainWindow {
  std::size_t period;
  std::deque<double> values;

  void push(double x) {
    values.push_back(x);
    if (values.size() > period) values.pop_front();
  }
  bool full() const { return values.size() == period; }
  std::vector<double> sorted() const {
    std::vector<double> out(values.begin(), values.end());
    sort_ascending(out);
    return out;
  }
};

// The entries of a sorted window as its view reads them in place.
std::vector<double> read_entries(const SortedWindow& w) {
  const auto entries = w.entries();
  std::vector<double> out;
  for (std::size_t k = 0; k < entries.size(); ++k) out.push_back(entries[k]);
  return out;
}

// Pushes `series` into a new window of `period` and into a plain one, and
// runs check(window, plain, step) after each push, stopping at the first
// fatal failure.
template <class Window, class Check>
void push_both(std::size_t period, const std::vector<double>& series, Check check) {
  auto made = Window::create(period);
  ASSERT_TRUE(made.ok());
  Window& w = *made;
  PlainWindow plain{period, {}};
  for (std::size_t step = 0; step < series.size(); ++step) {
    w.push(series[step]);
    plain.push(series[step]);
    check(w, plain, step);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Short windows keep their slots in sorted order and long ones move the
// entries between two places: lengths on both sides of the switch, over
// series with ties and signed zeros, and over series with infinities and NaNs.
// The entries are read in place at every step, before the list is read whole;
// the whole list only at every third step, so a short window's list goes
// unwritten across pushes.
TEST(SortedWindow, HoldsTheSortedCopyOfTheWindowAtEveryStep) {
  for (std::size_t period : {1u, 2u, 3u, 8u, 31u, 32u, 33u, 64u}) {
    for (const bool wild : {false, true}) {
      const auto series = wild ? wild_series(period, 600) : tied_series(period, 400);
      push_both<SortedWindow>(period, series, [&](const SortedWindow& w, const PlainWindow& plain, std::size_t step) {
        ASSERT_EQ(w.full(), plain.full());
        const std::vector<double> expected = plain.sorted();
        const std::vector<double> read = read_entries(w);
        ASSERT_TRUE(same_list(read, expected)) << "period " << period << (wild ? " (wild)" : "") << ", step " << step;
        ASSERT_TRUE(same_bits(w.entries()[w.newest_slot()], series[step])) << "period " << period << ", step " << step;
        if (step % 3 != 0) return;
        ASSERT_TRUE(same_list(w.sorted(), expected)) << "period " << period << (wild ? " (wild)" : "") << ", step " << step;
      });
    }
  }
}

// A long list moves whichever of its parts is shortest: the entries between
// the two places, or those before the leaving value and from the entering
// one's place on (the list starting one later), or the other two ends (one
// earlier), and is moved back to the middle of its room when it reaches an
// edge. Drifting series keep it moving one way for long runs: rising, falling
// and turning, over lists too short to keep room, a list with room for fewer
// steps than a run, and one with its room capped.
TEST(SortedWindow, LongListsStaySortedAsTheyDrift) {
  for (std::size_t period : {40u, 300u, 512u, 1100u}) {
    const std::vector<double> series = drifting_series(period, 4 * period + 1200, 600);
    push_both<SortedWindow>(period, series, [&](const SortedWindow& w, const PlainWindow& plain, std::size_t step) {
      if (step % 7 != 0 && step + 1 < series.size()) return;  // the whole list now and then
      const std::vector<double> expected = plain.sorted();
      const auto got = w.sorted();
      ASSERT_TRUE(same_list(got, expected)) << "period " << period << ", step " << step;
      ASSERT_TRUE(same_bits(got[w.newest_slot()], series[step])) << "period " << period << ", step " << step;
    });
  }
}

// A long list searches for a value whose sign bit is clear on the entries'
// bits, and for one whose sign bit is set on their total-order keys. Lists
// with and without entries of either sign, with room on their sides and
// without, must stay sorted as such values come and go, and place a value of
// either sign (zeros and NaNs among them) where a count puts it.
TEST(SortedWindow, LongListsPlaceValuesOfEitherSignAsACountDoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double probes[] = {-0.0, 0.0, 1.5, -1.5, 4.0, nan, -nan, std::numeric_limits<double>::infinity()};
  for (std::size_t period : {33u, 64u, 600u}) {
    const auto series = signed_stretches_series(period, 3 * period + 900, period < 100 ? 50 : 500);
    push_both<SortedWindow>(period, series, [&](const SortedWindow& w, const PlainWindow& plain, std::size_t step) {
      const std::vector<double> expected = plain.sorted();
      ASSERT_TRUE(same_list(read_entries(w), expected)) << "period " << period << ", step " << step;
      ASSERT_TRUE(same_bits(w.entries()[w.newest_slot()], series[step])) << "period " << period << ", step " << step;
      for (const double x : probes) {
        std::size_t before = 0;
        for (const double v : plain.values) before += total_order_key(v) < total_order_key(x) ? 1 : 0;
        ASSERT_EQ(w.place_of(x), before) << "period " << period << ", step " << step << ", probe " << x;
      }
    });
  }
}

// A kind that reads its order statistics on some steps only lets the list fall
// behind between them: whenever it catches up, and at every step after that
// until it falls behind again, the list must be the sorted copy of the window,
// however long it was left (less than a window, a whole window, more).
TEST(SortedWindow, CatchingUpGivesTheSortedCopyOfTheWindow) {
  for (std::size_t period : {1u, 2u, 5u, 31u, 32u, 40u}) {
    auto made = SortedWindow::create(period);
    ASSERT_TRUE(made.ok());
    SortedWindow& w = *made;
    PlainWindow plain{period, {}};
    const auto series = wild_series(50 + period, 500);
    std::mt19937_64 rng(period);
    bool kept = true;
    for (std::size_t step = 0; step < series.size(); ++step) {
      w.push(series[step]);
      plain.push(series[step]);
      // Runs of steps behind and in step, of lengths from 1 to beyond the window.
      if (rng() % (period + 2) == 0) kept = !kept;
      if (!kept) {
        w.fall_behind();
        continue;
      }
      const std::vector<double> expected = plain.sorted();
      const auto got = w.catch_up();
      ASSERT_TRUE(same_list(got, expected)) << "period " << period << ", step " << step;
      ASSERT_TRUE(same_list(read_entries(w), expected)) << "period " << period << ", step " << step;
    }
  }
}

// The place of the newest value and its run of equals are read from the
// sorted list without a search, so they must agree with a plain count over
// the window: values below the newest and values at or below it, -0 and +0
// equal. Long windows over few levels give runs of equals that reach either
// end of the list and runs far longer than the first strides.
TEST(SortedWindow, TheNewestValueAndItsEqualsAreWhereACountPutsThem) {
  struct Setting {
    std::size_t period;
    int levels;  // values from -levels/2 to +levels/2 in steps of 0.5
  };
  for (const Setting s : {Setting{1, 9}, Setting{2, 9}, Setting{3, 3}, Setting{8, 9}, Setting{31, 9},
                          Setting{64, 5}, Setting{200, 3}}) {
    auto made = SortedWindow::create(s.period);
    ASSERT_TRUE(made.ok());
    SortedWindow& w = *made;
    std::deque<double> plain;
    std::mt19937_64 rng(s.period);
    std::uniform_int_distribution<int> level(-(s.levels / 2), s.levels / 2);
    for (std::size_t step = 0; step < 1500; ++step) {
      const int l = level(rng);
      const double x = l != 0 ? 0.5 * l : ((rng() & 1) ? -0.0 : 0.0);
      w.push(x);
      plain.push_back(x);
      if (plain.size() > s.period) plain.pop_front();
      const auto q = w.sorted();
      ASSERT_TRUE(same_bits(q[w.newest_slot()], x)) << "period " << s.period << ", step " << step;
      std::size_t below = 0;
      std::size_t at_or_below = 0;
      for (double v : plain) {
        below += v < x ? 1 : 0;
        at_or_below += v <= x ? 1 : 0;
      }
      const EqualRun run = equal_run(q, w.newest_slot());
      ASSERT_EQ(run.first, below) << "period " << s.period << ", step " << step;
      ASSERT_EQ(run.end, at_or_below) << "period " << s.period << ", step " << step;
      // A copy reads the same place.
      ASSERT_EQ(SortedWindow(w).newest_slot(), w.newest_slot());
    }
  }
}

// The distances from a centre fall along the sorted values below it and rise
// above it; picking the k-th (alone, or with the one after it) from those two
// runs must give what sorting all the distances gives, for centres inside, at and beyond the values, with
// repeated values and distances that tie across the two runs.
TEST(SortedWindow, KthDistanceIsWhatSortingTheDistancesGives) {
  std::mt19937_64 rng(7);
  // Short runs are counted and long ones bisected: lengths on both sides.
  for (std::size_t n : {1u, 2u, 3u, 6u, 17u, 33u, 40u, 70u}) {
    for (int trial = 0; trial < 200; ++trial) {
      std::vector<double> q = tied_series(rng(), n);
      sort_ascending(q);
      const double centres[] = {q[n / 2], q.front() - 1.5, q.back() + 0.25, 0.5 * (q.front() + q.back()), 0.0};
      for (double c : centres) {
        const auto distance = [c](double v) { return std::fabs(v - c); };
        std::vector<double> expected;
        for (double v : q) expected.push_back(distance(v));
        sort_ascending(expected);
        const auto split = static_cast<std::size_t>(
            std::partition_point(q.begin(), q.end(), [c](double v) { return v < c; }) - q.begin());
        const DistanceRuns runs(std::span<const double>(q), split, distance);
        for (std::size_t k = 0; k < n; ++k) {
          ASSERT_TRUE(same_bits(kth_distance(q, split, k, distance), expected[k]))
              << "n " << n << ", centre " << c << ", k " << k;
          if (k + 1 == n) continue;
          const auto [kth, next] = runs.at_and_next(k);
          ASSERT_TRUE(same_bits(kth, expected[k]) && same_bits(next, expected[k + 1]))
              << "n " << n << ", centre " << c << ", k and the next " << k;
        }
      }
    }
  }
}

// The window sorted one push behind reads every order statistic, and the
// count at or below its newest value, as sorting the plain window gives them:
// the newest clamped between two entries of the list of the others must land
// on the same bits, at both ends, among equals and beside a zero of the
// other sign. The count must hold for an infinite newest too, in a short
// window whose unfilled slots hold +inf.
TEST(LaggedSortedWindow, ReadsWhatSortingTheWindowGives) {
  enum class Series { kTied, kInfinite, kWild };
  for (std::size_t period : {1u, 2u, 3u, 4u, 5u, 8u, 32u, 33u, 34u, 64u}) {
    for (const Series kind : {Series::kTied, Series::kInfinite, Series::kWild}) {
      const bool wild = kind == Series::kWild;
      const char* label = wild ? " (wild)" : kind == Series::kInfinite ? " (infinite)" : "";
      const auto series = kind == Series::kWild       ? wild_series(period + 100, 600)
                          : kind == Series::kInfinite ? infinite_series(period + 100, 600)
                                                      : tied_series(period + 100, 600);
      push_both<LaggedSortedWindow>(period, series, [&](const LaggedSortedWindow& w, const PlainWindow& plain,
                                                        std::size_t step) {
        const double x = series[step];
        ASSERT_EQ(w.full(), plain.full());
        ASSERT_EQ(w.size(), plain.values.size());
        ASSERT_EQ(w.period(), period);
        ASSERT_TRUE(same_bits(w.newest(), x));
        const std::vector<double> expected = plain.sorted();
        for (std::size_t k = 0; k < expected.size(); ++k) {
          ASSERT_TRUE(same_bits(w.at(k), expected[k])) << "period " << period << label << ", step "
                                                       << step << ", k " << k << ": " << w.at(k) << " vs " << expected[k];
          if (k + 1 == expected.size()) continue;
          const auto [kth, next] = w.at_and_next(k);
          ASSERT_TRUE(same_bits(kth, expected[k]) && same_bits(next, expected[k + 1]))
              << "period " << period << label << ", step " << step << ", k and the next " << k;
        }
        std::vector<double> visited;
        w.for_each([&](double v) { visited.push_back(v); });
        ASSERT_EQ(visited.size(), plain.values.size());
        for (std::size_t i = 0; i < visited.size(); ++i) ASSERT_TRUE(same_bits(visited[i], plain.values[i]));
        if (wild) return;  // the count is for windows without NaN
        // The median, as the middle value or the midpoint of the middle two,
        // each taken first through an order-keeping map. (Which NaN the
        // midpoint of two gives follows the order in which the compiler adds
        // them, so NaNs are left out here.)
        const std::size_t n = expected.size();
        const auto doubled = [](double v) { return 2.0 * v; };
        const double median =
            n % 2 == 1 ? expected[n / 2] : price_midpoint(expected[n / 2 - 1], expected[n / 2]);
        const double doubled_median = n % 2 == 1 ? doubled(expected[n / 2])
                                                 : price_midpoint(doubled(expected[n / 2 - 1]), doubled(expected[n / 2]));
        ASSERT_TRUE(same_bits(w.median(), median)) << "period " << period << label << ", step " << step;
        ASSERT_TRUE(same_bits(w.median(doubled), doubled_median)) << "period " << period << ", step " << step;
        std::size_t at_or_below = 0;
        for (double v : plain.values) at_or_below += v <= x ? 1 : 0;
        ASSERT_EQ(w.at_or_below_newest(), at_or_below) << "period " << period << label << ", step " << step;
        // Asked twice, or from a copy, the count is the same; the next push
        // then starts from the place it found, if it found one.
        ASSERT_EQ(w.at_or_below_newest(), at_or_below);
        ASSERT_EQ(LaggedSortedWindow(w).at_or_below_newest(), at_or_below);
      });
    }
  }
}

TEST(LaggedSortedWindow, ChecksItsLength) {
  EXPECT_EQ(LaggedSortedWindow::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(LaggedSortedWindow::create(MAX_PERIOD + 1).error().text(),
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
}

// The wild series with, besides, the two NaNs whose keys are the very least
// and the very greatest integers: the keys of a heap's unused end.
std::vector<double> extreme_series(std::uint64_t seed, std::size_t length) {
  std::vector<double> out = wild_series(seed, length);
  for (std::size_t i = 5; i < out.size(); i += 11) {
    out[i] = std::bit_cast<double>(i % 2 == 0 ? ~std::uint64_t{0} : ~std::uint64_t{0} >> 1);
  }
  return out;
}

// The three series the rank groups are checked over: ties with signed zeros
// (0), the extreme series (1) and a drifting walk (2).
std::vector<double> group_series(int kind, std::uint64_t seed, std::size_t length) {
  if (kind == 0) return tied_series(seed, length);
  if (kind == 1) return extreme_series(seed, length);
  return drifting_series(seed, length, 350);
}

// Groups split at every size that matters: groups of one value, neighbouring
// splits, a middle group between two and between three splits, and long
// windows. Over ties, signed zeros, NaNs of every key and drifting series,
// the entries beside each split at every full step are the ones sorting the
// window puts there.
TEST(RankGroups, ReadBesideEachSplitWhatSortingTheWindowGives) {
  struct Case {
    std::size_t period;
    std::vector<std::size_t> splits;
  };
  const Case cases[] = {{2, {1}},       {3, {1, 2}},          {7, {1, 3, 6}},   {40, {20}},  {40, {10, 30}},
                        {40, {2, 38}}, {64, {16, 32, 48}}, {300, {75, 225}}, {301, {150}}};
  for (const Case& c : cases) {
    for (int kind = 0; kind < 3; ++kind) {
      const std::size_t length = 3 * c.period + 700;
      const auto series = group_series(kind, c.period, length);
      RankGroups groups(c.period, c.splits);
      PlainWindow plain{c.period, {}};
      for (std::size_t step = 0; step < series.size(); ++step) {
        groups.push(series[step]);
        plain.push(series[step]);
        ASSERT_EQ(groups.full(), plain.full());
        if (!plain.full()) continue;
        const std::vector<double> expected = plain.sorted();
        for (const std::size_t s : c.splits) {
          for (const std::size_t k : {s - 1, s}) {
            ASSERT_TRUE(same_bits(groups.at(k), expected[k]))
                << "period " << c.period << ", series " << kind << ", step " << step << ", k " << k << ": "
                << groups.at(k) << " vs " << expected[k];
          }
        }
        // A copy goes on from where the original stands.
        if (step == 2 * c.period) {
          RankGroups copy(groups);
          copy.push(series[0]);
          PlainWindow plain_copy = plain;
          plain_copy.push(series[0]);
          ASSERT_TRUE(same_bits(copy.at(c.splits[0]), plain_copy.sorted()[c.splits[0]]));
        }
      }
    }
  }
}

// The places the kinds read (a median, a quantile with its next entry, a pair
// of tail quantiles, the quartiles, the first and last entries), at lengths
// on either side of where a window keeps groups rather than its list, read
// as each kind reads them.
TEST(PlacedSortedWindow, ReadsThePlacesGivenAsSortingTheWindowGives) {
  struct Reader {
    PlacedSortedWindow window;
    std::vector<std::size_t> places;
  };
  for (std::size_t period : {1u, 2u, 20u, 32u, 33u, 100u, 1000u, 1001u}) {
    const QuantilePlace low(period, 0.05);
    const QuantilePlace high(period, 0.95);
    const QuantilePlace q1(period, 0.25);
    const QuantilePlace q2(period, 0.5);
    const QuantilePlace q3(period, 0.75);
    const QuantilePlace last(period, 1.0);
    const std::vector<std::vector<std::size_t>> place_sets = {
        {(period - 1) / 2, period / 2},
        {0},
        {period - 1},
        {last.index(), last.index() + 1},
        {q1.index(), q1.index() + 1},
        {low.index(), low.index() + 1, high.index(), high.index() + 1},
        {q1.index(), q1.index() + 1, q3.index(), q3.index() + 1},
        {q1.index(), q1.index() + 1, q2.index(), q2.index() + 1, q3.index(), q3.index() + 1},
    };
    for (int kind = 0; kind < 3; ++kind) {
      std::vector<Reader> readers;
      for (const auto& places : place_sets) {
        auto made = PlacedSortedWindow::create(period, places);
        ASSERT_TRUE(made.ok());
        // A place past the window (the entry after the last) is not read.
        std::vector<std::size_t> read;
        for (const std::size_t k : places) {
          if (k < period) read.push_back(k);
        }
        readers.push_back({std::move(*made), read});
      }
      const std::size_t length = 2 * period + 500;
      const auto series = group_series(kind, period, length);
      PlainWindow plain{period, {}};
      for (std::size_t step = 0; step < series.size(); ++step) {
        plain.push(series[step]);
        for (Reader& r : readers) r.window.push(series[step]);
        if (!plain.full()) continue;
        const std::vector<double> expected = plain.sorted();
        for (const Reader& r : readers) {
          ASSERT_TRUE(r.window.full());
          ASSERT_EQ(r.window.period(), period);
          r.window.read([&](const auto& q) {
            ASSERT_EQ(q.size(), period);
            for (const std::size_t k : r.places) {
              ASSERT_TRUE(same_bits(q[k], expected[k])) << "period " << period << ", series " << kind << ", step "
                                                        << step << ", k " << k << ": " << q[k] << " vs " << expected[k];
            }
          });
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
    }
  }
}

TEST(PlacedSortedWindow, ChecksItsLength) {
  EXPECT_EQ(PlacedSortedWindow::create(0, {0}).error().text(), "period must be greater than zero");
  EXPECT_EQ(PlacedSortedWindow::create(MAX_PERIOD + 1, {0}).error().text(),
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
}

TEST(SortedWindow, ChecksItsLength) {
  EXPECT_EQ(SortedWindow::create(0).error().text(), "period must be greater than zero");
  EXPECT_EQ(SortedWindow::create(MAX_PERIOD + 1).error().text(),
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)");
}

TEST(WindowRange, FindsWhatAScanFromTheOldestFinds) {
  for (std::size_t period : {1u, 2u, 3u, 7u, 40u}) {
    WindowRange<TieGoesTo::Oldest> running(period);
    RingWindow<double> plain(period);
    const auto series = tied_series(100 + period, 600);
    for (std::size_t step = 0; step < series.size(); ++step) {
      running.push(series[step]);
      plain.push(series[step]);
      ASSERT_EQ(running.full(), plain.full());
      const Extremes want = Extremes::of(plain);
      const Extremes got = running.extremes();
      ASSERT_TRUE(same_bits(got.lowest, want.lowest)) << "period " << period << ", step " << step;
      ASSERT_TRUE(same_bits(got.highest, want.highest)) << "period " << period << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace zk
