#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

#include "bar_context.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The linearly weighted moving average of length N, both as the kind `Wma` and
// as the stage of `Hma` and `Coppock`: the oldest value in the window weighs 1,
// the newest N, over the denominator N(N + 1)/2.
//
// Once full, each push moves the two running sums by
//   weighted = N * x + (weighted - total);  total = x + (total - oldest).
// An error left in `total` would shift `weighted` again at every later push,
// without end, so both sums are recomputed exactly from the window at every
// N-th push (the pushes that fill the window count): after an outlier leaves,
// the value is exact again within N pushes. Over a window of zeros both read
// exactly 0.
class Wma {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<Wma, IndicatorError> create(std::size_t period);

  // None while the window fills and for a non-finite x, which changes nothing.
  std::optional<double> push(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    if (window_.full()) {
      const double total = total_.value();
      const double oldest = *window_.push(x);
      weighted_ = n_ * x + (weighted() - total);
      total_.remove(oldest);
      total_.add(x);
    } else {
      window_.push(x);
      total_.add(x);
    }
    if (++pushes_ >= window_.capacity()) {
      recompute();
      pushes_ = 0;
    }
    if (!window_.full()) return std::nullopt;
    return weighted() / denominator_;
  }

  std::optional<double> update(const BarContext& ctx) { return push(ctx.candle.close); }
  std::size_t warmup_period() const { return window_.capacity(); }

 private:
  explicit Wma(std::size_t period)
      : window_(period),
        n_(static_cast<double>(period)),
        denominator_(((1.0 + n_) * n_) * 0.5) {}

  double weighted() const { return total_.all_zero() ? 0.0 : weighted_; }

  // Both sums from -0.0, the oldest value first.
  void recompute() {
    total_.recompute(window_);
    double weighted = -0.0;
    double weight = 1.0;
    window_.for_each([&](double v) {
      weighted = weighted + weight * v;
      weight = weight + 1.0;
    });
    weighted_ = weighted;
  }

  RingWindow<double> window_;
  double n_;
  double denominator_;
  double weighted_ = 0.0;
  WindowSum total_;
  std::size_t pushes_ = 0;
};

}  // namespace zk
