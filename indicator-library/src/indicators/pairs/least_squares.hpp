#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace zk {

// The normal equations of a least-squares fit with up to `capacity`
// regressors and no row exchanges in their solution: the test regressions of
// `Cointegration` and `GrangerCausality`. All storage is made at
// construction; a fit reuses it.
//
// The rows come in one at a time, so no design matrix is kept. The matrix
// X'X is symmetric, and each entry and its mirror are the same sum of the same
// products in the same order, so only the lower triangle is summed and then
// copied across.
class NormalEquations {
 public:
  explicit NormalEquations(std::size_t capacity)
      : a_(capacity * capacity), v_(capacity), capacity_(capacity) {}

  // Starts a fit with `columns` regressors (at most the capacity): X'X and
  // X'y at zero.
  void start(std::size_t columns);
  // Adds one row x (of `columns` values) with its dependent value y:
  // v[i] = y x[i] + v[i] and A[i][j] = x[j] x[i] + A[i][j], each product and
  // sum rounded on its own.
  void add_row(std::span<const double> x, double y);

  // Gaussian elimination of X'X in place, pivots taken in order from the
  // diagonal as earlier eliminations leave it; false when a pivot is below
  // 1e-12 in magnitude. Each row's multipliers are kept where it had its
  // eliminated entries, so any number of right-hand sides can follow.
  bool eliminate();
  // After a successful eliminate(): the solution of X'X g = b into g, with b
  // eliminated in the order the matrix was, then back substitution from the
  // last unknown to the first. `b` is consumed.
  void solve(std::span<double> b, std::span<double> g) const;
  // The solution for X'y itself.
  void solve_normal(std::span<double> g);

  std::size_t columns() const { return columns_; }

 private:
  double& at(std::size_t i, std::size_t j) { return a_[i * columns_ + j]; }
  double at(std::size_t i, std::size_t j) const { return a_[i * columns_ + j]; }

  std::vector<double> a_;  // columns_ × columns_, row after row
  std::vector<double> v_;  // X'y
  std::size_t capacity_;
  std::size_t columns_ = 0;
};

// x · g summed from the first component to the last, from 0.
inline double dot(std::span<const double> x, std::span<const double> g) {
  double s = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) s = s + x[i] * g[i];
  return s;
}

}  // namespace zk
