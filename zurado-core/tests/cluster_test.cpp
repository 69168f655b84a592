#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "cluster.hpp"

namespace zk {
namespace {

// Outputs worked out with the generator's published steps in Python's
// unbounded integers, reduced modulo 2^64.
TEST(SplitMix64, Draws) {
  struct Case {
    std::uint64_t seed;
    std::uint64_t draws[3];
  };
  const Case cases[] = {
      {0, {0xe220a8397b1dcdafull, 0x6e789e6aa1b965f4ull, 0x06c45d188009454full}},
      {24301, {0x09f1fd9d03f0a9b4ull, 0x553274161bbf8475ull, 0x5d5bca4696b343b3ull}},
      {UINT64_MAX, {0xe4d971771b652c20ull, 0xe99ff867dbf682c9ull, 0x382ff84cb27281e9ull}},
  };
  for (const Case& c : cases) {
    SplitMix64 g(c.seed);
    for (std::uint64_t expected : c.draws) EXPECT_EQ(g.next(), expected) << c.seed;
  }
  // The top 53 bits as a fraction of 2^53.
  EXPECT_EQ(SplitMix64(24301).next_unit(), 0.038848734697185194);
}

ReadyVectors points(std::size_t dim, std::vector<double> values) {
  ReadyVectors p;
  p.dim = dim;
  p.values = std::move(values);
  for (std::size_t i = 0; i < p.values.size() / dim; ++i) p.symbols.push_back("s");
  return p;
}

// Seeding from the default seed: the first draw is 0.0388..., so the target
// u * 222 = 8.6 falls in the third point's share (cumulative weights
// 0, 1, 101, 222) and 10 becomes the second centroid. Lloyd then settles
// after one update.
TEST(KMeans, SeedsByWeightAndSettles) {
  const KMeans km = kmeans(points(1, {0, 1, 10, 11}), 2, Metric::Euclid, 24301);
  ASSERT_EQ(km.count, 2u);
  EXPECT_EQ(km.centroids, (std::vector<double>{0.5, 10.5}));
  EXPECT_EQ(km.assignment, (std::vector<std::size_t>{0, 0, 1, 1}));
}

TEST(KMeans, ClusterCountFromK) {
  const ReadyVectors p = points(1, {0, 1, 10});
  EXPECT_EQ(kmeans(p, 0, Metric::Euclid, 1).count, 1u);
  EXPECT_EQ(kmeans(p, 1, Metric::Euclid, 1).count, 1u);
  EXPECT_EQ(kmeans(p, 3, Metric::Euclid, 1).count, 3u);
  EXPECT_EQ(kmeans(p, UINT64_MAX, Metric::Euclid, 1).count, 3u);
  EXPECT_EQ(kmeans(points(1, {}), 4, Metric::Euclid, 1).count, 0u);
  // k' = 1: the centroid is the mean of all, whatever the seed.
  for (std::uint64_t seed : {0ull, 7ull}) {
    const KMeans one = kmeans(p, 0, Metric::Cosine, seed);
    EXPECT_EQ(one.centroids, (std::vector<double>{11.0 / 3.0}));
    EXPECT_EQ(one.assignment, (std::vector<std::size_t>{0, 0, 0}));
  }
  // k' = n with distinct points: each point is its own centroid.
  const KMeans all = kmeans(points(2, {0, 0, 5, 1, -3, 2}), 3, Metric::Euclid, 24301);
  std::vector<std::size_t> sorted = all.assignment;
  std::ranges::sort(sorted);
  EXPECT_EQ(sorted, (std::vector<std::size_t>{0, 1, 2}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(all.centroids[all.assignment[i] * 2], (std::vector<double>{0, 5, -3})[i]);
  }
}

// Every weight 0: nothing is drawn and the first point equal to no centroid
// is taken, else the first point. 1e-200 and 0 are unequal but their
// distance underflows to 0, so both points pick centroid 0 (the earlier on
// a tie) and the second centroid ends without points, keeping its place.
TEST(KMeans, ZeroWeightsTakeTheFirstUnequalPoint) {
  const KMeans tiny = kmeans(points(1, {0, 1e-200}), 2, Metric::Euclid, 24301);
  EXPECT_EQ(tiny.centroids, (std::vector<double>{5e-201, 1e-200}));
  EXPECT_EQ(tiny.assignment, (std::vector<std::size_t>{0, 0}));

  const KMeans same = kmeans(points(2, {1, 2, 1, 2, 1, 2}), 3, Metric::Euclid, 24301);
  EXPECT_EQ(same.centroids, (std::vector<double>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(same.assignment, (std::vector<std::size_t>{0, 0, 0}));
}

// NaN distances are never nearest: a point whose distances are all NaN
// weighs +inf, the walk finds no point above an infinite target and takes
// the last one; the NaN point itself stays with centroid 0.
TEST(KMeans, NaNDistances) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const KMeans km = kmeans(points(1, {nan, 1, 2}), 2, Metric::Euclid, 24301);
  EXPECT_EQ(km.assignment, (std::vector<std::size_t>{0, 1, 1}));
  ASSERT_EQ(km.centroids.size(), 2u);
  EXPECT_TRUE(std::isnan(km.centroids[0]));
  EXPECT_EQ(km.centroids[1], 1.5);
}

// Cosine: an all-zero vector is at distance 1 from everything, itself too,
// so it never weighs 0.
TEST(KMeans, CosineZeroVector) {
  const KMeans km = kmeans(points(2, {0, 0, 1, 0, 0, 1}), 2, Metric::Cosine, 24301);
  // Weights 1, 1, 1 and target 0.0388 * 3: the first point is drawn again.
  EXPECT_EQ(km.centroids.size(), 4u);
  EXPECT_EQ(km.assignment, (std::vector<std::size_t>{0, 0, 0}));
}

}  // namespace
}  // namespace zk
