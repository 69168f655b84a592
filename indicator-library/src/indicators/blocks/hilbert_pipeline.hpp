#pragma once

#include <algorithm>
#include <cstddef>

#include "blocks/recent_values.hpp"

namespace zk {

// The four-bar weighted price of the pipeline, from the closes c (c[0] the
// newest, four held): (((c2 + c2) + (3 c1 + 4 c0)) + c3) / 10.
template <class History>
double hilbert_smooth(const History& c) {
  return (((c[2] + c[2]) + (3.0 * c[1] + 4.0 * c[0])) + c[3]) / 10.0;
}

// The four-tap Hilbert transform of a series s (s0 the newest value, s[k] the
// value k steps back, seven held) scaled by f.
template <class History>
double hilbert_transform(double s0, const History& s, double f) {
  return (((s[2] * 0.5769 + s0 * 0.0962) - s[4] * 0.5769) - s[6] * 0.0962) * f;
}

// The factor of the transform for a cycle period: the period held within 6 to
// 50, times 0.075, plus 0.54.
inline double hilbert_factor(double period) { return std::min(std::max(period, 6.0), 50.0) * 0.075 + 0.54; }

// The homodyne Hilbert-transform pipeline behind `Mama`, `Fama` and the Hilbert
// cycle kinds: from the closes it forms a smoothed price (from the fourth
// close), a detrended series (from the seventh), its in-phase and quadrature
// components I1 and Q1 (from the thirteenth) and, from the nineteenth close
// on, the homodyne discriminator's dominant-cycle period, clamped and
// smoothed. No step uses a fused multiply-add.
class HilbertPipeline {
 public:
  struct Step {
    bool smoothed = false;  // four closes are held and `smooth` is set
    double smooth = 0.0;
    bool complete = false;  // I1, Q1 and the period are this step's
  };

  // One finite close.
  Step push(double x);

  // Closes held, up to the seven the pipeline looks back over.
  std::size_t closes() const { return closes_.size(); }
  double i1() const { return i1_[0]; }
  double q1() const { return q1_[0]; }
  double period() const { return period_; }

 private:
  RecentValues<7> closes_;
  RecentValues<7> detrender_;
  RecentValues<7> q1_;
  RecentValues<7> i1_;
  double i2_ = 0.0;
  double q2_ = 0.0;
  double re_ = 0.0;
  double im_ = 0.0;
  double period_ = 0.0;
};

}  // namespace zk
