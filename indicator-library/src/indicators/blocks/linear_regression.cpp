/*
 * Maintains the deviation sums behind the rolling least-squares line. Each accepted value slides
 * the window, updates the sums incrementally about the shift and now and then rebuilds them. The
 * reading methods derive the fit and its explained share from these sums.
 */
#include "blocks/linear_regression.hpp"

#include <cmath>

namespace zk {

Result<LinearRegression, IndicatorError> LinearRegression::create(std::size_t period, std::string_view below_two) {
  // The length check comes before the MAX_PERIOD bound.
  if (period < 2) return IndicatorError::invalid_period(below_two);
  if (period > MAX_PERIOD) return IndicatorError::period_too_long();
  return LinearRegression(period);
}

void LinearRegression::take(double y) {
  if (auto o = window_.push(y)) {
    // Every remaining value moves one position down.
    const double d = *o - shift_;
    // When position 0 leaves and the rest move down one, Σ i·d falls by the Σ d of those that
    // remain: sxy - (sy - d).
    sxy_ = (sxy_ - sy_) + d;
    sy_ = sy_ - d;
    syy_ = syy_ - d * d;
  }
  if (!shift_set_) {
    shift_ = y;
    shift_set_ = true;
  }
  // The new value sits at the last held position, size - 1.
  const double position = static_cast<double>(window_.size() - 1);
  const double d = y - shift_;
  sy_ = d + sy_;
  sxy_ = position * d + sxy_;
  syy_ = d * d + syy_;
  // The push that fills the window, and every N-th push after it, recentres the shift on the
  // window mean and re-sums exactly, so drift builds up over at most N pushes.
  if (++pushes_ >= window_.capacity()) {
    double sum = 0.0;
    window_.for_each([&](double v) { sum = sum + v; });
    shift_ = sum / static_cast<double>(window_.size());
    sy_ = 0.0;
    sxy_ = 0.0;
    syy_ = 0.0;
    double i = 0.0;
    window_.for_each([&](double v) {
      const double dv = v - shift_;
      sy_ = dv + sy_;
      sxy_ = i * dv + sxy_;
      syy_ = dv * dv + syy_;
      i = i + 1.0;
    });
    pushes_ = 0;
  }
}

double LinearRegression::explained_share() const {
  const double m = sy_ / n_;
  // Rounding can leave the total slightly negative, which is why it is clamped.
  double total = syy_ - (m * n_) * m;
  if (total < 0.0) total = 0.0;
  if (total == 0.0) return 1.0;
  const double slope = fit().slope;
  // For example, values 0, 1, 2 (N 3, D 6, slope 1) give 2 / 2 = 1.
  const double share = ((slope * slope) * (lc_.d / n_)) / total;
  if (share < 0.0) return 0.0;
  return share > 1.0 ? 1.0 : share;
}

std::optional<double> LinearRegression::push(double y) {
  if (!std::isfinite(y)) return std::nullopt;
  take(y);
  if (!full()) return std::nullopt;
  return newest();
}

}  // namespace zk
