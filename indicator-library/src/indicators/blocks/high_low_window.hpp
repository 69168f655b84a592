#pragma once

#include <cstddef>

#include "blocks/window_extreme.hpp"
#include "blocks/windows.hpp"

namespace zk {

// The highest upper and the lowest lower of the last N pairs of levels (a
// candle's high and low, or two stop lines), as a scan of the pairs from the
// oldest with strict comparisons finds them. The window range keeps both, so
// a step costs a few comparisons whatever N. The owning kind checks N
// before it makes the window.
class HighLowWindow {
 public:
  explicit HighLowWindow(std::size_t period) : range_(period) {}

  void push(double high, double low) { range_.push(high, low); }
  bool full() const { return range_.full(); }
  std::size_t period() const { return range_.period(); }

  Extremes extremes() const { return range_.extremes(); }

 private:
  WindowRange<TieGoesTo::Oldest> range_;
};

}  // namespace zk
