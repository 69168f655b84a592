#pragma once

#include <cstddef>
#include <string_view>

#include "blocks/linear_regression.hpp"
#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The last N values with the least-squares line refitted to them from
// scratch at every step, for the spread of the values about that line
// (`StandardError`, `DetrendedStdDev`). The fit is taken about the oldest
// value and the mean position, so it needs no running sums that could drift.
class LineResiduals {
 public:
  // The kind's own minimum (`message` when N is below it, 0 included), then
  // the MAX_PERIOD bound.
  static Result<LineResiduals, IndicatorError> create(std::size_t period, std::size_t minimum,
                                                      std::string_view message) {
    if (period < minimum) return IndicatorError::invalid_period(message);
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return LineResiduals(period);
  }

  void push(double y) { window_.push(y); }
  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }
  // N as a double.
  double length() const { return n_; }

  // The residual sum of squares of the line fitted to a full window.
  double residual_squares() const;

 private:
  explicit LineResiduals(std::size_t period)
      : window_(period), n_(static_cast<double>(period)), d_(LineConstants::of(period).d) {}

  RingWindow<double> window_;
  double n_;
  double d_;  // N Σ x² - (Σ x)² over the positions
};

inline double LineResiduals::residual_squares() const {
  const double f = window_.oldest();
  const double mean_x = (n_ + -1.0) * 0.5;
  double sum = 0.0;
  window_.for_each([&](double y) { sum = sum + (y - f); });
  const double mean_y = sum / n_;
  double sxy = 0.0;
  double x = 0.0;
  window_.for_each([&](double y) {
    sxy = sxy + ((y - f) - mean_y) * (x - mean_x);
    x = x + 1.0;
  });
  const double slope = sxy / (d_ / n_);
  double residuals = 0.0;
  x = 0.0;
  window_.for_each([&](double y) {
    const double e = ((y - f) - mean_y) - (x - mean_x) * slope;
    residuals = residuals + e * e;
    x = x + 1.0;
  });
  return residuals;
}

}  // namespace zk
