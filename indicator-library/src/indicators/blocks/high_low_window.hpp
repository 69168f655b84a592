#pragma once

#include <cstddef>
#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/windows.hpp"

namespace zk {

// The last N pairs of an upper and a lower level (a candle's high and low, or
// two stop lines), scanned for the highest upper and the lowest lower. The
// owning kind checks N before it makes the window.
class HighLowWindow {
 public:
  explicit HighLowWindow(std::size_t period) : window_(period) {}

  void push(double high, double low) { window_.push({high, low}); }
  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }

  // A linear scan of every pair held.
  Extremes extremes() const {
    Extremes e;
    window_.for_each([&](const std::pair<double, double>& p) { e.take(p.second, p.first); });
    return e;
  }

 private:
  RingWindow<std::pair<double, double>> window_;
};

}  // namespace zk
