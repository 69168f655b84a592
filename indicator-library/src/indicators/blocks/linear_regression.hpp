#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "bar_context.hpp"
#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The constants of a least-squares fit over the positions 0 … n - 1:
// sx = Σ i and d = n Σ i² - sx², for the kinds that fit a line to a window.
struct LineConstants {
  double sx;
  double d;

  static LineConstants of(std::size_t period) {
    const double n = static_cast<double>(period);
    const double sx = ((n + -1.0) * n) * 0.5;
    return {sx, ((((n + n) + -1.0) * ((n + -1.0) * n)) / 6.0) * n - sx * sx};
  }
};

// The least-squares line through the last N values against their positions
// (0 for the oldest): the core of `LinearRegression` (which is this block fed
// with closes), `Cfo`, `Inertia` and the other rolling-regression kinds. The
// sums are kept about a shift K (the first value pushed), moved by one
// position as the oldest value leaves, and recentred on the window mean at
// every N-th push. No fused multiply-add is used.
class LinearRegression {
 public:
  // The line read from a full window: its slope per bar and its value at the
  // oldest position.
  struct Fit {
    double slope;
    double start;

    // The line at a position counted from the oldest (N - 1 is the newest,
    // N one bar beyond it): start + position × slope.
    double at(double position) const { return start + position * slope; }
  };

  // Checks N: below 2 (0 included), then the MAX_PERIOD bound. A kind with
  // another order makes its own checks first.
  static Result<LinearRegression, IndicatorError> create(std::size_t period) {
    return create(period, "linear regression needs period >= 2");
  }
  // The same checks, with the kind's own text for a length below 2.
  static Result<LinearRegression, IndicatorError> create(std::size_t period, std::string_view below_two);

  // Moves the window on by y, which the caller has found finite.
  void take(double y);
  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }

  // Read once the window is full. slope = (N Sxy - Sx Sy) / D and
  // start = K + (Sy - Sx slope) / N.
  Fit fit() const {
    const double slope = (n_ * sxy_ - lc_.sx * sy_) / lc_.d;
    return {slope, shift_ + (sy_ - lc_.sx * slope) / n_};
  }
  // The line at the newest position, and one bar beyond it (the forecast).
  double newest() const { return fit().at(n_ + -1.0); }
  double forecast() const { return fit().at(n_); }
  // The share of the window's variance the line explains: (b² D / N) / T with
  // T = Syy - (m N) m, m = Sy / N; 1 when T is 0 (or rounds below it), and
  // kept within [0, 1].
  double explained_share() const;

  // None while the window fills and for a non-finite y, which changes nothing;
  // else the line at the newest position.
  std::optional<double> push(double y);

  // The kind `LinearRegression`.
  std::optional<double> update(const BarContext& ctx) { return push(ctx.candle.close); }
  std::size_t warmup_period() const { return period(); }

 private:
  explicit LinearRegression(std::size_t period)
      : window_(period), n_(static_cast<double>(period)), lc_(LineConstants::of(period)) {}

  RingWindow<double> window_;
  double shift_ = 0.0;
  bool shift_set_ = false;
  double sy_ = 0.0;   // Σ d_i, d_i = y_i - K
  double sxy_ = 0.0;  // Σ i × d_i
  double syy_ = 0.0;  // Σ d_i × d_i
  std::size_t pushes_ = 0;
  double n_;
  LineConstants lc_;
};

}  // namespace zk
