#pragma once

#include <cstddef>
#include <functional>

namespace zk {

// The sums of the kinds that recompute a straight-line fit (or a correlation
// with time) from their whole window at every step. Positions count from 0 at
// the oldest item; every sum runs from the oldest item to the newest.
// `value_of` maps a window item to the number it contributes.

// The window's values added from -0.0, oldest first, taken afresh: the sum
// of the kinds whose Parts keep no running sum, so it carries no drift from
// values that have left the window.
template <class Window, class Project = std::identity>
double window_total(const Window& window, Project value_of = {}) {
  double sum = -0.0;
  window.for_each([&](const auto& item) { sum = sum + std::invoke(value_of, item); });
  return sum;
}

// The window's mean: its values added from -0.0, divided by their number.
template <class Window, class Project = std::identity>
double window_mean(const Window& window, Project value_of = {}) {
  return window_total(window, value_of) / static_cast<double>(window.size());
}

// With d_i = x_i - mean and i the position as a double, each summed from 0:
struct CenteredSums {
  double sd = 0.0;   // Σ d_i
  double sid = 0.0;  // Σ i × d_i
  double sdd = 0.0;  // Σ d_i × d_i
};

template <class Window, class Project = std::identity>
CenteredSums centered_sums(const Window& window, double mean, Project value_of = {}) {
  CenteredSums s;
  double i = 0.0;
  window.for_each([&](const auto& item) {
    const double d = std::invoke(value_of, item) - mean;
    s.sd = s.sd + d;
    s.sid = s.sid + i * d;
    s.sdd = s.sdd + d * d;
    i = i + 1.0;
  });
  return s;
}

}  // namespace zk
