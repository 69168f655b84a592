/*
 * Makes a RollingMoments once its length passes check_period, and re-centres its sums: the shift
 * moves to the mean of the held values and both sums are recomputed exactly about it.
 */
#include "blocks/rolling_moments.hpp"

namespace zk {

Result<RollingMoments, IndicatorError> RollingMoments::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return RollingMoments(period);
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
  // Restarting the count puts the next recomputation N pushes later.
  pushes_ = 0;
}

RollingMoments::Sums RollingMoments::recomputed_sums() {
  recompute();
  return {s1_, s2_};
}

}  // namespace zk
