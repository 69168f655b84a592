#pragma once

#include <cstddef>
#include <optional>

#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The least-squares line through the last N values against their positions
// (0 for the oldest), the core of `LinearRegression`, `Cfo` and `Inertia`:
// it gives the line's value at the newest position. The sums are kept about a
// shift K (the first value pushed), moved by one position as the oldest value
// leaves, and recentred on the window mean at every N-th push. No fused
// multiply-add is used.
class LinearRegression {
 public:
  // Checks N: below 2 (0 included), then the MAX_PERIOD bound. A kind with
  // another order makes its own checks first.
  static Result<LinearRegression, IndicatorError> create(std::size_t period);

  // None while the window fills and for a non-finite y, which changes nothing.
  std::optional<double> push(double y);

  std::size_t period() const { return window_.capacity(); }

 private:
  explicit LinearRegression(std::size_t period);

  RingWindow<double> window_;
  double shift_ = 0.0;
  bool shift_set_ = false;
  double sy_ = 0.0;   // Σ d_i, d_i = y_i - K
  double sxy_ = 0.0;  // Σ i × d_i
  std::size_t pushes_ = 0;
  double sx_;  // Σ i over 0 … N - 1
  double d_;   // N Σ i² - (Σ i)²
};

}  // namespace zk
