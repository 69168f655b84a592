#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The first four moments of the last N values, kept as in RollingMoments:
// running sums of d, d², d³ and d⁴ about a shift K (d = x - K, with
// d³ = d² × d and d⁴ = d² × d²), K the first value pushed and, at every N-th
// push, the window mean, all four sums then recomputed exactly about it. The
// state of `Skewness` and `Kurtosis`.
class PowerSums {
 public:
  // The kind's own minimum (`message` when N is below it, 0 included), then
  // the MAX_PERIOD bound.
  static Result<PowerSums, IndicatorError> create(std::size_t period, std::size_t minimum, std::string_view message) {
    if (period < minimum) return IndicatorError::invalid_period(message);
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return PowerSums(period);
  }

  void push(double x);
  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }

  // The raw moments about K of a full window, m_k = S_k / N, and the
  // population variance m2 - m1 × m1 (0 when rounding leaves it negative).
  struct Moments {
    double m1, m2, m3, m4, variance;
  };
  Moments moments() const;

 private:
  explicit PowerSums(std::size_t period) : window_(period) {}

  RingWindow<double> window_;
  double shift_ = 0.0;
  bool shift_set_ = false;
  std::array<double, 4> sums_{};  // Σ d, Σ d², Σ d³, Σ d⁴
  std::size_t pushes_ = 0;
};

inline void PowerSums::push(double x) {
  if (auto o = window_.push(x)) {
    const double d = *o - shift_;
    const double d2 = d * d;
    sums_[0] = sums_[0] - d;
    sums_[1] = sums_[1] - d2;
    sums_[2] = sums_[2] - d2 * d;
    sums_[3] = sums_[3] - d2 * d2;
  }
  if (!shift_set_) {
    shift_ = x;
    shift_set_ = true;
  }
  const auto add = [this](double d) {
    const double d2 = d * d;
    sums_[0] = d + sums_[0];
    sums_[1] = d2 + sums_[1];
    sums_[2] = d2 * d + sums_[2];
    sums_[3] = d2 * d2 + sums_[3];
  };
  add(x - shift_);
  if (++pushes_ >= window_.capacity()) {
    double sum = 0.0;
    window_.for_each([&](double v) { sum = sum + v; });
    shift_ = sum / static_cast<double>(window_.size());
    sums_ = {};
    window_.for_each([&](double v) { add(v - shift_); });
    pushes_ = 0;
  }
}

inline PowerSums::Moments PowerSums::moments() const {
  const double n = static_cast<double>(window_.capacity());
  Moments m{sums_[0] / n, sums_[1] / n, sums_[2] / n, sums_[3] / n, 0.0};
  const double v = m.m2 - m.m1 * m.m1;
  m.variance = v >= 0.0 ? v : 0.0;
  return m;
}

}  // namespace zk
