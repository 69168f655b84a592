#pragma once

#include <cstddef>
#include <optional>

namespace zk {

struct MeanPair {
  double first;
  double second;
};

// The means of the first N pairs of values added, each sum taken from -0.0 in
// arrival order, as a stored list summed at the end would give them: the seed
// of the paired gain and loss averages of `Rsi`, `AdaptiveRsi` and `Rmi`, which
// start at the means of their first N changes. Nothing is stored but the two
// sums.
class SeedMeans {
 public:
  explicit SeedMeans(std::size_t n) : n_(n) {}

  // Adds a pair; gives both means when it is the N-th, none before. The owner
  // stops adding once it has its means.
  std::optional<MeanPair> add(double first, double second) {
    first_ = first_ + first;
    second_ = second_ + second;
    if (++count_ < n_) return std::nullopt;
    const double n = static_cast<double>(n_);
    return MeanPair{first_ / n, second_ / n};
  }

  std::size_t size() const { return n_; }

 private:
  std::size_t n_;
  std::size_t count_ = 0;
  double first_ = -0.0;
  double second_ = -0.0;
};

}  // namespace zk
