/*
 * Drives the Hilbert pipeline one close at a time, folds each completed period into the smoothed
 * period SP, and measures the dominant-cycle phase from the smoothed prices it keeps. `phase()`
 * reads only state that `advance` leaves behind, so it describes the latest close.
 */
#include "blocks/hilbert_cycle.hpp"

#include <algorithm>
#include <cmath>

namespace zk {

HilbertPipeline::Step HilbertCycle::advance(double x) {
  // The count stops at kFirstValue, so it cannot overflow and `ready()` stays true once reached.
  if (closes_ < kFirstValue) ++closes_;
  const HilbertPipeline::Step step = pipeline_.push(x);
  if (step.complete) sp_ = 0.67 * sp_ + pipeline_.period() * 0.33;
  return step;
}

bool DominantCyclePhase::advance(double x) {
  const HilbertPipeline::Step step = cycle_.advance(x);
  // The pipeline holds at most seven closes, so smoothed prices are stored from the seventh close
  // on, though `step.smooth` is set from the fourth.
  if (cycle_.pipeline().closes() < 7) return false;
  smooth_.push(step.smooth);
  return step.complete;
}

DominantCyclePhase::Phase DominantCyclePhase::phase() const {
  constexpr double kPi = 3.141592653589793;
  const double sp = cycle_.smoothed_period();
  // round(SP) by truncating SP + 0.5 (a negative one counts as 0); more than
  // the 50 prices held never matters.
  const double rounded = sp + 0.5;
  const std::size_t n = rounded >= 1.0 ? static_cast<std::size_t>(std::min(rounded, 64.0)) : 0;
  // s is at least 1. For example, SP 14.3 gives 14.8, so n is 14 and s is the smaller of 14 and
  // the prices held.
  const std::size_t s = n == 0 ? 1 : std::min(n, smooth_.size());

  double real = 0.0, imag = 0.0;
  const double count = static_cast<double>(s);
  for (std::size_t i = 0; i < s; ++i) {
    const double theta = ((static_cast<double>(i) + static_cast<double>(i)) * kPi) / count;
    real = smooth_[i] * std::sin(theta) + real;
    imag = smooth_[i] * std::cos(theta) + imag;
  }
  double phi;
  // atan lies within ±90°, so adding 90 gives 0 to 180. A near-zero imag picks 0 or 180 by the
  // sign of real.
  if (std::fabs(imag) > 0.001) phi = std::atan(real / imag) * 57.29577951308232 + 90.0;
  else phi = real < 0.0 ? 0.0 : 180.0;
  // Adds one bar's advance, in degrees, of a cycle SP bars long.
  phi = 360.0 / sp + phi;
  if (imag < 0.0) phi = 180.0 + phi;
  if (phi > 315.0) phi = phi + (-360.0);
  return {phi, s};
}

}  // namespace zk
