/*
 * Advances each stage of the homodyne pipeline by one close. It returns early while a stage's
 * seven-value history fills, so each stage starts only once the one before it is full. The period
 * from the previous step scales every transform in this one.
 */
#include "blocks/hilbert_pipeline.hpp"

#include <algorithm>
#include <cmath>

namespace zk {
namespace {

constexpr double kEpsilon = 2.220446049250313e-16;

}  // namespace

HilbertPipeline::Step HilbertPipeline::push(double x) {
  closes_.push(x);
  Step step;
  // With fewer than four closes nothing is set.
  if (closes_.size() < 4) return step;
  step.smooth = hilbert_smooth(closes_);
  step.smoothed = true;
  if (!closes_.full()) return step;

  const double f = hilbert_factor(period_);
  // The detrender looks back over closes, not smoothed prices.
  detrender_.push(hilbert_transform(step.smooth, closes_, f));
  if (!detrender_.full()) return step;
  const auto& d = detrender_;
  q1_.push(hilbert_transform(d[0], d, f));
  // I1 is the detrended value three steps back.
  i1_.push(d[3]);
  if (!q1_.full() || !i1_.full()) return step;

  const double i1 = i1_[0];
  const double q1 = q1_[0];
  const double ji = hilbert_transform(i1, i1_, f);
  const double jq = hilbert_transform(q1, q1_, f);
  // The previous I2 and Q2 are kept so that re and im multiply this step's values with the last
  // step's.
  const double i2_prev = i2_;
  const double q2_prev = q2_;
  i2_ = 0.2 * (i1 - jq) + 0.8 * i2_prev;
  q2_ = 0.2 * (q1 + ji) + 0.8 * q2_prev;
  re_ = 0.2 * (i2_ * i2_prev + q2_ * q2_prev) + 0.8 * re_;
  im_ = 0.2 * (i2_ * q2_prev - q2_ * i2_prev) + 0.8 * im_;

  const double p = period_;
  double raw = p;
  // Unless both components clear epsilon, the raw period stays at the last period.
  if (std::fabs(re_) > kEpsilon && std::fabs(im_) > kEpsilon) raw = 6.283185307179586 / std::atan2(im_, re_);
  const double a = std::min(raw, 1.5 * p);
  const double b = std::max(a, 0.67 * p);
  const double clamped = std::min(std::max(b, 6.0), 50.0);
  // The raw period is held within 0.67 to 1.5 times the last, then within 6 to 50, and blended in
  // at 0.2. For example, last 20 and raw 40 give 30, so the period becomes 22.
  period_ = 0.8 * p + 0.2 * clamped;
  step.complete = true;
  return step;
}

}  // namespace zk
