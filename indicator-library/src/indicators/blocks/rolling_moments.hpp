#pragma once

#include <cmath>
#include <cstddef>

#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The first two moments of the last N values, kept as running sums about a
// shift K: S1 = Σ (x - K) and S2 = Σ (x - K)². K is the first value pushed;
// at every N-th push (the pushes that fill the window count) K moves to the
// window mean and both sums are recomputed exactly about it, so values far
// from zero keep an accurate variance and the drift of the running sums stays
// bounded. The core of the Bollinger bands and of the deviation kinds.
//
// Values are taken as given: the owning kind refuses what it must.
class RollingMoments {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<RollingMoments, IndicatorError> create(std::size_t period);

  // The oldest value leaves a full window first; then x enters, and at the
  // N-th push since the last recomputation the sums are recomputed.
  void push(double x) {
    push_deferring_recompute(x);
    if (pushes_ >= window_.capacity()) recompute();
  }
  // As push(x), for an owner that reads the moments at once, on a chain of
  // arithmetic: the recomputed sums come back in registers rather than
  // written by the call, so that after the join with the path that did not
  // recompute GCC keeps them there, where it reloaded them from the object.
  // (For the owners that do other work between, the plain call is the
  // cheaper.)
  void push_for_reading(double x) {
    push_deferring_recompute(x);
    if (pushes_ >= window_.capacity()) {
      const Sums sums = recomputed_sums();
      s1_ = sums.s1;
      s2_ = sums.s2;
    }
  }
  // As push, counted the same, but a recomputation that falls due waits for
  // the next push(): for a kind whose first recomputation comes only once its
  // window is full and rolling. Defined here so that it inlines: for the
  // cheapest kinds that use it, a call around these few operations cost
  // several percent of the update.
  void push_deferring_recompute(double x) {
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

  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }

  // Read once the window is full. mean = K + S1 / N.
  double mean() const { return shift_ + s1_ / n(); }
  // S2 / N - (S1 / N)², 0 when rounding leaves it negative (or not a number).
  double population_variance() const {
    const double m = s1_ / n();
    const double v = s2_ / n() - m * m;
    return v >= 0.0 ? v : 0.0;
  }
  // How many population standard deviations x lies from the mean; 0 when
  // the variance is exactly 0. The z-score of `ZScore` and
  // `FundingRateZScore`.
  double z_score(double x) const {
    const double v = population_variance();
    if (v == 0.0) return 0.0;
    return (x - mean()) / std::sqrt(v);
  }
  // fma(N, -(S1 / N)², S2) / (N - 1), 0 when negative (or not a number);
  // needs N >= 2.
  double sample_variance() const {
    const double m = s1_ / n();
    const double v = std::fma(n(), -(m * m), s2_) / (n() + -1.0);
    return v >= 0.0 ? v : 0.0;
  }

 private:
  explicit RollingMoments(std::size_t period) : window_(period) {}
  void recompute();
  struct Sums {
    double s1;
    double s2;
  };
  // recompute(), the new sums returned as well.
  Sums recomputed_sums();
  double n() const { return static_cast<double>(window_.capacity()); }

  RingWindow<double> window_;
  double shift_ = 0.0;
  bool shift_set_ = false;
  double s1_ = 0.0;  // Σ (x - K)
  double s2_ = 0.0;  // Σ (x - K)²
  std::size_t pushes_ = 0;
};

}  // namespace zk
