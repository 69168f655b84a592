#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "normalize.hpp"

namespace zk {

// SplitMix64: the generator "cluster" draws its seeding from, started afresh
// from the spec's seed by every command.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // The top 53 bits of the next draw as a double in [0, 1).
  double next_unit();

 private:
  std::uint64_t state_;
};

// A k-means run: k' centroids of `dim` values each, and each point's centroid.
struct KMeans {
  std::size_t count = 0;            // k'
  std::vector<double> centroids;    // count rows of dim values
  std::vector<std::size_t> assignment;
};

// k-means over `points` with the spec's metric: k' = 1 for k = 0, else
// min(k, n); k-means++ seeding from the generator, then at most 100 Lloyd
// rounds. No points give no centroids.
KMeans kmeans(const ReadyVectors& points, std::uint64_t k, Metric metric, std::uint64_t seed);

}  // namespace zk
