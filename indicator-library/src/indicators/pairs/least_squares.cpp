/*
 * Sums X'X and X'y row by row through start() and add_row(), factors X'X once in eliminate(), then
 * solves with solve() or solve_normal(); every access uses columns_ as the row stride of a_.
 */
#include "pairs/least_squares.hpp"

#include <algorithm>
#include <cmath>

namespace zk {

// Columns beyond the capacity are clamped; only the first columns_² entries are zeroed.
void NormalEquations::start(std::size_t columns) {
  columns_ = std::min(columns, capacity_);
  std::fill_n(a_.begin(), columns_ * columns_, 0.0);
  std::fill_n(v_.begin(), columns_, 0.0);
}

void NormalEquations::add_row(std::span<const double> x, double y) {
  for (std::size_t i = 0; i < columns_; ++i) {
    v_[i] = y * x[i] + v_[i];
    for (std::size_t j = 0; j <= i; ++j) at(i, j) = x[j] * x[i] + at(i, j);
  }
}

bool NormalEquations::eliminate() {
  const std::size_t n = columns_;
  for (std::size_t i = 0; i < n; ++i) {
    // Fills the upper triangle from the lower one that add_row summed.
    for (std::size_t j = i + 1; j < n; ++j) at(i, j) = at(j, i);
  }
  for (std::size_t j = 0; j < n; ++j) {
    const double p = at(j, j);
    if (std::fabs(p) < 1e-12) return false;
    for (std::size_t i = j + 1; i < n; ++i) {
      const double f = at(i, j) / p;
      // The pivot column's own entry is eliminated too (and never read
      // again); the multiplier takes its place for the right-hand sides.
      for (std::size_t l = j + 1; l < n; ++l) at(i, l) = at(i, l) - at(j, l) * f;
      // For A = [[4,2],[2,3]]: f = 0.5, at(1,1) becomes 2, and at(1,0) holds 0.5.
      at(i, j) = f;
    }
  }
  return true;
}

void NormalEquations::solve(std::span<double> b, std::span<double> g) const {
  const std::size_t n = columns_;
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t i = j + 1; i < n; ++i) b[i] = b[i] - at(i, j) * b[j];
  }
  for (std::size_t i = n; i-- > 0;) {
    double s = 0.0;
    for (std::size_t l = i + 1; l < n; ++l) s = s + at(i, l) * g[l];
    g[i] = (b[i] - s) / at(i, i);
  }
}

// Overwrites v_ in place, so a second call needs a new fit.
void NormalEquations::solve_normal(std::span<double> g) { solve(std::span<double>(v_.data(), columns_), g); }

}  // namespace zk
