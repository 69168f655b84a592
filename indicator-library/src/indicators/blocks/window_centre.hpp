#pragma once

#include <cstddef>
#include <utility>

#include "blocks/ring_window.hpp"

// The fractal test on a window of (high, low) pairs: whether the bar at a
// given position stands strictly above every other high, and strictly below
// every other low, of the window. Both can hold on one bar; each kind decides
// what that means (a pivot reversal keeps both, other swing kinds may keep
// neither). The kinds that find pivots at the centre of a window of recent
// bars embed it.
namespace zk {

struct CentreExtremes {
  bool high;
  bool low;
};

// `at` < window.size(). Ties are not extremes.
inline CentreExtremes centre_extremes(const RingWindow<std::pair<double, double>>& window, std::size_t at) {
  const std::pair<double, double> centre = window[at];
  CentreExtremes e{true, true};
  std::size_t i = 0;
  window.for_each([&](const std::pair<double, double>& r) {
    if (i++ == at) return;
    if (!(centre.first > r.first)) e.high = false;
    if (!(centre.second < r.second)) e.low = false;
  });
  return e;
}

}  // namespace zk
