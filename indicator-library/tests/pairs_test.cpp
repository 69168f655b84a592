// What the vector rows of pairs.vec cannot show: that the rank kinds, which
// keep their pair counts and their ranks as pairs enter and leave the window,
// give at every step of a long series the very bits of a fresh count over all
// pairs of positions and of ranks from a sorted copy of the window, ties
// (and -0 beside +0) included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "factory.hpp"

namespace zk {
namespace {

using Pair = std::pair<double, double>;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Closes and references on a coarse grid, so both repeat often, with zeros of
// both signs.
std::vector<Pair> tied_pairs(std::uint64_t seed, std::size_t length) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> level(-3, 3);
  auto draw = [&] {
    const int l = level(rng);
    if (l == 0) return (rng() & 1) ? -0.0 : 0.0;
    return 0.5 * l;
  };
  std::vector<Pair> out;
  for (std::size_t i = 0; i < length; ++i) {
    const double c = draw();
    out.emplace_back(c, draw());
  }
  return out;
}

double clamp_unit(double x) {
  if (x < -1.0) x = -1.0;
  if (x > 1.0) x = 1.0;
  return x;
}

// Tau-b over every pair of positions i < j.
double kendall_tau(const std::deque<Pair>& w) {
  const std::size_t n = w.size();
  long long concordant = 0;
  long long discordant = 0;
  long long close_ties = 0;
  long long reference_ties = 0;
  auto sign = [](double a, double b) { return a < b ? 1 : (a > b ? -1 : 0); };
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const int s = sign(w[i].first, w[j].first) * sign(w[i].second, w[j].second);
      if (s > 0) ++concordant;
      if (s < 0) ++discordant;
      if (w[i].first == w[j].first) ++close_ties;
      if (w[i].second == w[j].second) ++reference_ties;
    }
  }
  const long long total = static_cast<long long>(n * (n - 1) / 2);
  const double den = static_cast<double>(total - reference_ties) * static_cast<double>(total - close_ties);
  if (den == 0.0) return 0.0;
  return clamp_unit(static_cast<double>(concordant - discordant) / std::sqrt(den));
}

// Ranks by position: a sorted copy walked in runs of equal values, each run
// sharing the mean of the 1-based places it spans.
std::vector<double> ranks(const std::vector<double>& v) {
  std::vector<std::size_t> order(v.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
  std::vector<double> out(v.size());
  for (std::size_t t = 0; t < order.size();) {
    std::size_t e = t;
    while (e < order.size() && v[order[e]] == v[order[t]]) ++e;
    for (std::size_t k = t; k < e; ++k) out[order[k]] = (static_cast<double>(t + 1) + static_cast<double>(e)) * 0.5;
    t = e;
  }
  return out;
}

double spearman(const std::deque<Pair>& w) {
  std::vector<double> closes;
  std::vector<double> references;
  for (const Pair& p : w) {
    closes.push_back(p.first);
    references.push_back(p.second);
  }
  const std::vector<double> rc = ranks(closes);
  const std::vector<double> rr = ranks(references);
  double sc = 0.0, sr = 0.0, scc = 0.0, srr = 0.0, scr = 0.0;
  for (std::size_t k = 0; k < rc.size(); ++k) {
    sc = sc + rc[k];
    sr = sr + rr[k];
    scc = scc + rc[k] * rc[k];
    srr = srr + rr[k] * rr[k];
    scr = scr + rc[k] * rr[k];
  }
  const double n = static_cast<double>(rc.size());
  const double mc = sc / n;
  const double mr = sr / n;
  const double vc = std::max(scc / n - mc * mc, 0.0);
  const double vr = std::max(srr / n - mr * mr, 0.0);
  const double p = vr * vc;
  if (p == 0.0) return 0.0;
  return clamp_unit((scr / n - mr * mc) / std::sqrt(p));
}

struct RankKind {
  const char* name;
  double (*fresh)(const std::deque<Pair>&);
};

TEST(RankKinds, MatchAFreshComputationAtEveryStep) {
  const RankKind kinds[] = {{"KendallTau", &kendall_tau}, {"SpearmanCorrelation", &spearman}};
  for (const RankKind& kind : kinds) {
    for (std::size_t period : {2u, 3u, 7u, 25u}) {
      const std::vector<double> params{static_cast<double>(period)};
      auto built = build_indicator(kind.name, params);
      ASSERT_TRUE(built.ok());
      std::deque<Pair> window;
      const auto series = tied_pairs(period * 31 + 5, 500);
      for (std::size_t step = 0; step < series.size(); ++step) {
        const Candle candle{0, series[step].first, series[step].first, series[step].first, series[step].first, 0.0};
        const auto got = (*built)->update(BarContext{candle, series[step].second});
        window.push_back(series[step]);
        if (window.size() > period) window.pop_front();
        if (window.size() < period) {
          ASSERT_FALSE(got.has_value());
          continue;
        }
        ASSERT_TRUE(got.has_value());
        const double want = kind.fresh(window);
        ASSERT_TRUE(same_bits(*got, want))
            << kind.name << " " << period << ", step " << step << ": " << *got << " vs " << want;
      }
    }
  }
}

}  // namespace
}  // namespace zk
