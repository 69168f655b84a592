#pragma once

#include "blocks/ring_window.hpp"

namespace zk {

// The sum of a window's values from -0.0, oldest first, taken afresh at every
// step: the TD oscillators keep no running sum, so their values carry no
// drift from values that have left the window.
inline double window_total(const RingWindow<double>& window) {
  double sum = -0.0;
  window.for_each([&](double x) { sum = sum + x; });
  return sum;
}

}  // namespace zk
