#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <span>
#include <vector>

#include "blocks/ring_window.hpp"

namespace zk {

// The last N numbers, and the same numbers kept sorted ascending by the IEEE
// total order (-0 before +0): the window of the kinds that read order
// statistics of their window at every step (`RegimeLabel`,
// `VolatilityCone`). A push takes the leaving number out of the sorted list
// and puts the new one in, moving at most N numbers and comparing about
// log N times, where sorting a copy of the window would compare about N log N
// times; the list is the one such a sort gives. The owning kind checks N
// (at least 1); the storage is reserved at once.
class SortedWindow {
 public:
  explicit SortedWindow(std::size_t n) : window_(n) { sorted_.reserve(n); }

  void push(double x) {
    if (auto old = window_.push(x)) {
      // Equal in the total order means the same bits, so this is the number
      // that left.
      sorted_.erase(std::lower_bound(sorted_.begin(), sorted_.end(), *old, before));
    }
    sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), x, before), x);
  }

  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }
  // The numbers held, ascending; valid until the next push.
  std::span<const double> sorted() const { return sorted_; }

 private:
  static bool before(double a, double b) { return std::strong_order(a, b) < 0; }

  RingWindow<double> window_;
  std::vector<double> sorted_;
};

}  // namespace zk
