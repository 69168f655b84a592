#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The Chande momentum core of length N, the state of `Cmo` and of `Vidya`: the
// rises and falls of the last N changes of its input, as
// 100 × (Σ rises − Σ falls) / (Σ rises + Σ falls), and 0 when both sums are 0.
// The first value comes with the (N + 1)-th input.
//
// Both sums are recomputed exactly from the window at every N-th change, so
// their drift stays bounded; a window without rises (or falls) reads exactly 0,
// so a flat window gives exactly 0; and the value is held to [-100, 100]
// against the last-bit rounding of the quotient (fl(100 a) / a can be one
// unit above 100).
class Cmo {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<Cmo, IndicatorError> create(std::size_t period);

  // None while the window fills and for a non-finite x, which changes nothing.
  std::optional<double> push(double x);

  std::size_t period() const { return window_.capacity(); }

 private:
  using Move = std::pair<double, double>;  // rise, fall

  explicit Cmo(std::size_t period) : window_(period) {}

  std::optional<double> previous_;
  RingWindow<Move> window_;
  WindowSum rises_;
  WindowSum falls_;
  std::size_t pushes_ = 0;
};

}  // namespace zk
