#pragma once

#include <cstddef>

#include "blocks/ring_window.hpp"

namespace zk {

// The least-squares slope of y_i on x_i = s_i over the N - 1 lagged pairs of
// a full window of spreads, y_i = `y_of`(s_i, s_(i+1)), i from the oldest:
// cov(x, y) / var(x), both population moments about the means of the pairs
// (two passes, every sum in window order). 0 when x does not vary.
template <class YOf>
double lagged_slope(const RingWindow<double>& s, YOf y_of) {
  const std::size_t pairs = s.size() - 1;
  const double m = static_cast<double>(pairs);
  double sx = 0.0;
  double sy = 0.0;
  for (std::size_t i = 0; i < pairs; ++i) {
    sx = sx + s[i];
    sy = sy + y_of(s[i], s[i + 1]);
  }
  const double mx = sx / m;
  const double my = sy / m;
  double sxx = 0.0;
  double sxy = 0.0;
  for (std::size_t i = 0; i < pairs; ++i) {
    const double dx = s[i] - mx;
    sxx = sxx + dx * dx;
    sxy = sxy + dx * (y_of(s[i], s[i + 1]) - my);
  }
  double vx = sxx / m;
  if (!(vx >= 0.0)) vx = 0.0;
  if (vx == 0.0) return 0.0;
  return (sxy / m) / vx;
}

}  // namespace zk
