#pragma once

#include <cstddef>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// A window of the last N numbers with their running sum, recomputed exactly
// from the window at every N-th push (the pushes that fill the window count,
// so the first recomputation comes with the N-th push). The recomputation
// bounds the drift of the running sum; it happens inside the push, before the
// caller reads the sum.
//
// A push drops the oldest value o when the window is full (sum - o), then
// appends x (x + sum). The sum reads exactly 0 over a window of zeros (see
// WindowSum). Values are taken as given: the owning kind refuses what it must.
class RollingSum {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<RollingSum, IndicatorError> create(std::size_t n);

  void push(double x) {
    if (auto o = window_.push(x)) sum_.remove(*o);
    sum_.add(x);
    if (++pushes_ >= resum_every_) {
      sum_.recompute(window_);
      pushes_ = 0;
    }
  }

  double sum() const { return sum_.value(); }
  // How many values in the window are not zero.
  std::size_t nonzero() const { return sum_.nonzero(); }
  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }
  const RingWindow<double>& window() const { return window_; }

 private:
  friend class Sma;  // the same sum with a longer recomputation interval
  RollingSum(std::size_t n, std::size_t resum_every) : window_(n), resum_every_(resum_every) {}

  RingWindow<double> window_;
  WindowSum sum_;
  std::size_t resum_every_;
  std::size_t pushes_ = 0;
};

}  // namespace zk
