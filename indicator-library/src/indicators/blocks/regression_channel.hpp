#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "bar_context.hpp"
#include "blocks/band_lines.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The least-squares line through the last n closes, refitted from the whole
// window at every step, with lines m residual deviations above and below its
// value at the newest bar: the state of `LinRegChannel` (the residual sum of
// squares divided by n) and of `StandardErrorBands` (divided by n - 2). No
// step uses a fused multiply-add.
class RegressionChannel : public BandOutputs {
 public:
  // The window length against the kind's own minimum (`message` when below
  // it, 0 included), then the MAX_PERIOD bound, then the multiplier. The
  // residual sum is divided by n - `lost_degrees`.
  static Result<RegressionChannel, IndicatorError> create(std::size_t period, double multiplier,
                                                          std::size_t minimum, std::string_view message,
                                                          std::size_t lost_degrees) {
    if (period < minimum) return IndicatorError::invalid_period(message);
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    return RegressionChannel(period, multiplier, static_cast<double>(period - lost_degrees));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    const double mean = window_mean(closes_);
    const CenteredSums s = centered_sums(closes_, mean);
    const double b = (s.sid * n_ - s.sd * sx_) / (sxx_ * n_ - sx_ * sx_);
    const double a = (s.sd - sx_ * b) / n_;
    double residuals = 0.0;
    double i = 0.0;
    closes_.for_each([&](double v) {
      const double e = (v - mean) - (i * b + a);
      residuals = residuals + e * e;
      i = i + 1.0;
    });
    const double centre = (n_ - 1.0) * b + (mean + a);
    return give(around(centre, std::sqrt(residuals / divisor_) * multiplier_));
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  RegressionChannel(std::size_t period, double multiplier, double divisor)
      : closes_(period),
        n_(static_cast<double>(period)),
        multiplier_(multiplier),
        divisor_(divisor),
        sx_(0.5 * ((n_ - 1.0) * n_)),
        sxx_(((n_ + n_ - 1.0) * ((n_ - 1.0) * n_)) / 6.0) {}

  RingWindow<double> closes_;
  double n_;
  double multiplier_;
  double divisor_;  // n, or n - 2
  double sx_;       // Σ i
  double sxx_;      // Σ i²
};

}  // namespace zk
