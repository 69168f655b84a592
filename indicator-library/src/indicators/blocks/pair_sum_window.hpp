#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The last N pairs of numbers with the running sums of their first and of
// their second members: the state of `IntradayMomentumIndex` (up and down
// bodies), `TradeImbalance` (buy and sell sizes), `ChaikinMoneyFlow`,
// `BetterVolume`, `Mfi` and `RollingVwap`.
//
// The sums are kept by adding each pair that enters and subtracting each pair
// that leaves; the window never recomputes them itself (`Mfi` and
// `RollingVwap` call `recompute` at every N-th push). Each reads exactly 0
// while every member on its side of the window is zero (see WindowSum), so the
// residue that 0.1 and 0.2 leave behind cannot pass for movement in a window
// that has none.
class PairSumWindow {
 public:
  using Pair = std::pair<double, double>;

  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<PairSumWindow, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return PairSumWindow(period);
  }

  // Drops the oldest pair of a full window first, then appends the new one:
  // each sum becomes x + (sum - oldest).
  void push(double first, double second) {
    if (auto old = pairs_.push({first, second})) {
      first_.remove(old->first);
      second_.remove(old->second);
    }
    first_.add(first);
    second_.add(second);
  }

  // Appends the new pair first and only then drops the oldest one when the
  // window would hold more than N: each sum becomes (sum + x) - oldest.
  void append(double first, double second) {
    std::optional<Pair> old;
    if (pairs_.full()) old = pairs_.oldest();
    pairs_.push({first, second});
    first_.add(first);
    second_.add(second);
    if (old) {
      first_.remove(old->first);
      second_.remove(old->second);
    }
  }

  // Recomputes both sums exactly from the window, each from -0.0 adding the
  // members from the oldest pair to the newest: for an owner whose rules
  // bound the drift by re-summing at intervals of its own.
  void recompute() {
    first_.recompute(pairs_, &Pair::first);
    second_.recompute(pairs_, &Pair::second);
  }

  double first_sum() const { return first_.value(); }
  double second_sum() const { return second_.value(); }
  bool full() const { return pairs_.full(); }
  std::size_t period() const { return pairs_.capacity(); }

 private:
  explicit PairSumWindow(std::size_t period) : pairs_(period) {}

  RingWindow<Pair> pairs_;
  WindowSum first_;
  WindowSum second_;
};

}  // namespace zk
