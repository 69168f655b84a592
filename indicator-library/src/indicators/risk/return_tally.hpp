#pragma once

#include <cstddef>
#include <limits>

#include "blocks/ring_window.hpp"

namespace zk {

// The gains and the losses of a window of returns about a threshold: the sum
// and the count of the excesses above it, and the sum (as magnitudes) and the
// count of the shortfalls below it. A return at the threshold counts as
// neither. Both sums run from 0 over the window, oldest first; rescanned at
// every step, so they carry no drift.
struct ReturnTally {
  double gains = 0.0;
  double losses = 0.0;
  std::size_t wins = 0;
  std::size_t loss_count = 0;

  static ReturnTally of(const RingWindow<double>& returns, double threshold = 0.0) {
    ReturnTally t;
    returns.for_each([&](double x) {
      const double d = x - threshold;
      if (d > 0.0) {
        t.gains = t.gains + d;
        ++t.wins;
      } else if (d < 0.0) {
        t.losses = t.losses - d;
        ++t.loss_count;
      }
    });
    return t;
  }

  // Gains over losses. Without a loss the ratio is unbounded: +inf when
  // something was gained, 1 when nothing moved at all.
  double gains_over_losses() const {
    if (losses != 0.0) return gains / losses;
    return gains == 0.0 ? 1.0 : std::numeric_limits<double>::infinity();
  }
};

}  // namespace zk
