#include "blocks/rolling_moments.hpp"

namespace zk {

Result<RollingMoments, IndicatorError> RollingMoments::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return RollingMoments(period);
}

void RollingMoments::push_deferring_recompute(double x) {
  if (auto o = window_.push(x)) {
    const double d = *o - shift_;
    s1_ = s1_ - d;
    s2_ = s2_ - d * d;
  }
  if (!shift_set_) {
    shift_ = x;
    shift_set_ = true;
  }
  const double d = x - shift_;
  s1_ = d + s1_;
  s2_ = d * d + s2_;
  ++pushes_;
}

void RollingMoments::recompute() {
  double sum = 0.0;
  window_.for_each([&](double v) { sum = sum + v; });
  shift_ = sum / static_cast<double>(window_.size());
  s1_ = 0.0;
  s2_ = 0.0;
  window_.for_each([&](double v) {
    const double dv = v - shift_;
    s1_ = dv + s1_;
    s2_ = dv * dv + s2_;
  });
  pushes_ = 0;
}

}  // namespace zk
