/*
 * Rescales each column of a ReadyVectors table, measures the distance between two rows, and snaps
 * numbers to a 1e-8 grid.
 */
#include "normalize.hpp"

#include <algorithm>
#include <cmath>

namespace zk {
namespace {

// Sets dimension j of every row to 0, or to (x - offset) / scale.
void rescale(ReadyVectors& v, std::size_t j, double offset, double scale) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    double& x = v.row(i)[j];
    // A zero scale, from a column with no spread or from a single row, maps every entry to 0.
    x = scale == 0.0 ? 0.0 : (x - offset) / scale;
  }
}

}  // namespace

void normalize_vectors(ReadyVectors& v, Normalize how) {
  const std::size_t n = v.size();
  if (n == 0) return;
  for (std::size_t j = 0; j < v.dim; ++j) {
    if (n == 1) {
      rescale(v, j, 0.0, 0.0);
      continue;
    }
    if (how == Normalize::ZScore) {
      double sum = 0.0;
      for (std::size_t i = 0; i < n; ++i) sum += v.row(i)[j];
      const double mean = sum / static_cast<double>(n);
      double squares = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        const double d = v.row(i)[j] - mean;
        squares += d * d;
      }
      // Population variance divides by n: values 1 and 3 give mean 2 and deviation 1, and rescale
      // to -1 and 1.
      const double variance = squares / static_cast<double>(n);
      rescale(v, j, mean, variance == 0.0 ? 0.0 : std::sqrt(variance));
    } else {
      double lo = v.row(0)[j];
      double hi = lo;
      for (std::size_t i = 1; i < n; ++i) {
        const double x = v.row(i)[j];
        if (x > hi) hi = x;
        if (x < lo) lo = x;
      }
      // Values 2, 4 and 6 give offset 2 and scale 4, so they become 0, 0.5 and 1.
      rescale(v, j, lo, hi - lo);
    }
  }
}

double vector_distance(std::span<const double> a, std::span<const double> b, Metric metric) {
  // When the lengths differ, only the first d entries of each are compared.
  const std::size_t d = std::min(a.size(), b.size());
  if (metric == Metric::Euclid) {
    double sum = 0.0;
    for (std::size_t i = 0; i < d; ++i) {
      const double diff = a[i] - b[i];
      sum += diff * diff;
    }
    return std::sqrt(sum);
  }
  double dot = 0.0;
  double na = 0.0;
  double nb = 0.0;
  for (std::size_t i = 0; i < d; ++i) {
    dot += a[i] * b[i];
    na += a[i] * a[i];
    nb += b[i] * b[i];
  }
  if (na == 0.0 || nb == 0.0) return 1.0;
  return 1.0 - dot / (std::sqrt(na) * std::sqrt(nb));
}

double round_to_grid(double x) {
  if (!std::isfinite(x)) return x;
  const double r = std::round(x / 1e-8) * 1e-8;
  // -1e-9 rounds to -0, which compares equal to 0.0 and is returned as +0.
  return r == 0.0 ? 0.0 : r;
}

}  // namespace zk
