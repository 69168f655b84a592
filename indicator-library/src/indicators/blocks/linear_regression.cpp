#include "blocks/linear_regression.hpp"

#include <cmath>

namespace zk {

Result<LinearRegression, IndicatorError> LinearRegression::create(std::size_t period) {
  if (period < 2) return IndicatorError::invalid_period("linear regression needs period >= 2");
  if (period > MAX_PERIOD) return IndicatorError::period_too_long();
  return LinearRegression(period);
}

LinearRegression::LinearRegression(std::size_t period) : window_(period) {
  const double n = static_cast<double>(period);
  sx_ = ((n - 1.0) * n) * 0.5;
  d_ = ((((n + n) - 1.0) * ((n - 1.0) * n)) / 6.0) * n - sx_ * sx_;
}

std::optional<double> LinearRegression::push(double y) {
  if (!std::isfinite(y)) return std::nullopt;
  if (auto o = window_.push(y)) {
    // Every remaining value moves one position down.
    const double d = *o - shift_;
    sxy_ = (sxy_ - sy_) + d;
    sy_ = sy_ - d;
  }
  if (!shift_set_) {
    shift_ = y;
    shift_set_ = true;
  }
  const double position = static_cast<double>(window_.size() - 1);
  const double d = y - shift_;
  sy_ = d + sy_;
  sxy_ = position * d + sxy_;
  if (++pushes_ >= window_.capacity()) {
    double sum = 0.0;
    window_.for_each([&](double v) { sum = sum + v; });
    shift_ = sum / static_cast<double>(window_.size());
    sy_ = 0.0;
    sxy_ = 0.0;
    double i = 0.0;
    window_.for_each([&](double v) {
      const double dv = v - shift_;
      sy_ = dv + sy_;
      sxy_ = i * dv + sxy_;
      i = i + 1.0;
    });
    pushes_ = 0;
  }
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  const double slope = (n * sxy_ - sx_ * sy_) / d_;
  const double intercept = shift_ + (sy_ - sx_ * slope) / n;
  return (n - 1.0) * slope + intercept;
}

}  // namespace zk
