#pragma once

#include <cstddef>

#include "recent_values.hpp"

namespace zk {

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
