#include "cluster.hpp"

#include <algorithm>
#include <limits>
#include <span>

#include "engine.hpp"
#include "json_writer.hpp"
#include "queries.hpp"

namespace zk {
namespace {

constexpr int kMaxRounds = 100;

bool same_vector(std::span<const double> a, std::span<const double> b) {
  return std::ranges::equal(a, b);  // a NaN never equals
}

// k-means++: the first point, then points drawn with weight m^2, m the
// distance to the nearest centroid so far. Each point keeps that running
// minimum, so an added centroid costs one distance per point; a minimum
// involves no arithmetic, so the weights are those of measuring every
// centroid anew. When every weight is 0 nothing is drawn: the first point
// equal to no centroid is taken, else the first point.
void seed_centroids(const ReadyVectors& points, Metric metric, SplitMix64& random, KMeans& km) {
  const std::size_t n = points.size();
  const std::size_t dim = points.dim;
  km.centroids.reserve(km.count * dim);
  std::vector<double> nearest(n, std::numeric_limits<double>::infinity());
  std::vector<char> equals_centroid(n, 0);
  std::vector<double> weight(n);
  std::size_t chosen = 0;
  for (std::size_t count = 1;; ++count) {
    const auto added = points.row(chosen);
    km.centroids.insert(km.centroids.end(), added.begin(), added.end());
    if (count == km.count) return;
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double d = vector_distance(points.row(i), added, metric);
      if (d < nearest[i]) nearest[i] = d;
      if (!equals_centroid[i] && same_vector(points.row(i), added)) equals_centroid[i] = 1;
      weight[i] = nearest[i] * nearest[i];
      total += weight[i];
    }
    if (total > 0.0) {
      const double target = random.next_unit() * total;
      double sum = 0.0;
      chosen = n - 1;
      for (std::size_t i = 0; i < n; ++i) {
        sum += weight[i];
        if (sum > target) {
          chosen = i;
          break;
        }
      }
    } else {
      const auto it = std::ranges::find(equals_centroid, 0);
      chosen = it == equals_centroid.end() ? 0 : static_cast<std::size_t>(it - equals_centroid.begin());
    }
  }
}

// One assignment pass: each point to its nearest centroid, the earlier on a
// tie, centroid 0 when every distance is NaN. Answers whether a slot changed.
bool assign(const ReadyVectors& points, Metric metric, KMeans& km) {
  const std::size_t dim = points.dim;
  bool changed = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    double best = std::numeric_limits<double>::infinity();
    std::size_t best_index = 0;
    for (std::size_t c = 0; c < km.count; ++c) {
      const std::span<const double> centroid(km.centroids.data() + c * dim, dim);
      const double d = vector_distance(points.row(i), centroid, metric);
      if (d < best) {
        best = d;
        best_index = c;
      }
    }
    if (km.assignment[i] != best_index) {
      km.assignment[i] = best_index;
      changed = true;
    }
  }
  return changed;
}

// Each centroid with points becomes their mean, summed in point order; one
// without keeps its place.
void update(const ReadyVectors& points, KMeans& km, std::vector<double>& sums, std::vector<std::size_t>& counts) {
  const std::size_t dim = points.dim;
  std::ranges::fill(sums, 0.0);
  std::ranges::fill(counts, 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t c = km.assignment[i];
    ++counts[c];
    const auto p = points.row(i);
    for (std::size_t j = 0; j < dim; ++j) sums[c * dim + j] += p[j];
  }
  for (std::size_t c = 0; c < km.count; ++c) {
    if (counts[c] == 0) continue;
    for (std::size_t j = 0; j < dim; ++j) {
      km.centroids[c * dim + j] = sums[c * dim + j] / static_cast<double>(counts[c]);
    }
  }
}

}  // namespace

std::uint64_t SplitMix64::next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double SplitMix64::next_unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

KMeans kmeans(const ReadyVectors& points, std::uint64_t k, Metric metric, std::uint64_t seed) {
  KMeans km;
  const std::size_t n = points.size();
  if (n == 0) return km;
  km.count = k == 0 ? 1 : static_cast<std::size_t>(std::min<std::uint64_t>(k, n));
  SplitMix64 random(seed);
  seed_centroids(points, metric, random, km);
  // No slot holds a centroid yet: the first pass changes every one.
  km.assignment.assign(n, std::numeric_limits<std::size_t>::max());
  std::vector<double> sums(km.count * points.dim);
  std::vector<std::size_t> counts(km.count);
  for (int round = 0; round < kMaxRounds && assign(points, metric, km); ++round) {
    update(points, km, sums, counts);
  }
  return km;
}

CommandResult command_cluster(Engine& engine, const json::Value& request) {
  auto k = request_k(request);
  if (!k) return std::move(k).error();
  const ReadyVectors points = normalized_ready_vectors(engine);
  const KMeans km = kmeans(points, *k, engine.spec.metric, engine.spec.seed);

  // Each cluster's members in point order; clusters without points are left
  // out. The answer lists the clusters by their smallest symbol: the points
  // are in symbol order, so a cluster is opened in the list by its first
  // point and the list needs no sort.
  struct Group {
    std::size_t centroid;
    std::vector<std::size_t> members;
  };
  std::vector<Group> groups;
  std::vector<std::size_t> group_of(km.count, std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::size_t& g = group_of[km.assignment[i]];
    if (g == std::numeric_limits<std::size_t>::max()) {
      g = groups.size();
      groups.push_back(Group{km.assignment[i], {}});
    }
    groups[g].members.push_back(i);
  }

  json::Writer w;
  w.begin_object().key("clusters").begin_array();
  for (const Group& g : groups) {
    w.begin_object().key("centroid").begin_array();
    for (std::size_t j = 0; j < points.dim; ++j) w.number(round_to_grid(km.centroids[g.centroid * points.dim + j]));
    w.end_array().key("members").begin_array();
    for (const std::size_t i : g.members) w.string(points.symbols[i]);
    w.end_array().end_object();
  }
  w.end_array().end_object();
  return Response::owned(w.take());
}

}  // namespace zk
