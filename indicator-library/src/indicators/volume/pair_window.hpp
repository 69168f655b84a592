#pragma once

#include <cstddef>
#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The last N pairs of numbers with a running sum of each member: the state of
// `Mfi` and `RollingVwap`, whose sums are recomputed exactly from the window
// at every N-th push (the pushes that fill it count, so the first comes with
// the N-th), and of `ChaikinMoneyFlow` and `BetterVolume`, whose sums are
// only ever added to and subtracted from. A push into a full window first
// takes the oldest pair's members off their sums (sum - o), then adds the new
// ones (x + sum). Each sum reads exactly 0 over a window whose members are all
// zero (see WindowSum), which the never-recomputed sums need most: after 0.1
// and 0.2 have left a window of volumes, its zeros would otherwise sum to
// 2.8e-17.
class PairWindow {
 public:
  enum class Resum { Never, EveryPeriod };

  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<PairWindow, IndicatorError> create(std::size_t period, Resum resum) {
    if (auto e = check_period(period)) return *e;
    return PairWindow(period, resum);
  }

  void push(double a, double b) {
    if (auto old = window_.push({a, b})) {
      first_.remove(old->first);
      second_.remove(old->second);
    }
    first_.add(a);
    second_.add(b);
    if (resum_ == Resum::EveryPeriod && ++pushes_ == window_.capacity()) {
      first_.recompute(window_, &Pair::first);
      second_.recompute(window_, &Pair::second);
      pushes_ = 0;
    }
  }

  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }
  double first_sum() const { return first_.value(); }
  double second_sum() const { return second_.value(); }

 private:
  using Pair = std::pair<double, double>;

  PairWindow(std::size_t period, Resum resum) : window_(period), resum_(resum) {}

  RingWindow<Pair> window_;
  WindowSum first_;
  WindowSum second_;
  Resum resum_;
  std::size_t pushes_ = 0;
};

}  // namespace zk
