#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "spec.hpp"

namespace zk {

// The ready symbols with their vectors, in the symbols' byte order, held as
// one dense table: row i is symbol i's vector of `dim` values.
struct ReadyVectors {
  std::vector<std::string_view> symbols;
  std::vector<double> values;
  std::size_t dim = 0;

  std::size_t size() const { return symbols.size(); }
  std::span<const double> row(std::size_t i) const { return {values.data() + i * dim, dim}; }
  std::span<double> row(std::size_t i) { return {values.data() + i * dim, dim}; }
};

// Each dimension rescaled across the symbols: z_score by the population
// mean and standard deviation, min_max into [0, 1]. A dimension with no
// spread, and every dimension of a single symbol, becomes 0. A spread that
// overflowed is divided by all the same.
void normalize_vectors(ReadyVectors& vectors, Normalize how);

// The spec's metric over two vectors of equal length, in plain double
// operations summed in index order: euclid sqrt(sum (a-b)^2), cosine
// 1 - dot / (|a| |b|), exactly 1 when either norm is 0. Symmetric bit for bit.
double vector_distance(std::span<const double> a, std::span<const double> b, Metric metric);

// round(x / 1e-8) * 1e-8 with a true division, halves away from zero and -0
// made +0; NaN and the infinities pass unchanged. Every number of the query
// responses passes through it.
double round_to_grid(double x);

}  // namespace zk
