#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "blocks/band_lines.hpp"
#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "records.hpp"
#include "result.hpp"

namespace zk {

// The state of `ProjectionBands` and `ProjectionOscillator`: the last n highs
// and lows. Each high is carried forward to the newest bar along the
// least-squares slope of the highs, each low along the slope of the lows; the
// highest projected high is the upper band, the lowest projected low the lower
// band, and their midpoint the middle. Slopes and projections are recomputed
// from the whole window at every step, without fused multiply-adds.
class Projection {
 public:
  // n below 2 (0 included), then the MAX_PERIOD bound.
  static Result<Projection, IndicatorError> create(std::size_t period);

  // The projection step for a valid candle's high and low: the three lines
  // once n bars are held.
  std::optional<BandLines> push(const Candle& c);

  std::size_t period() const { return ranges_.capacity(); }

 private:
  using Range = std::pair<double, double>;  // high, low

  explicit Projection(std::size_t period);

  // The least-squares slope against the bar index of the highs (`first`) or
  // the lows (`second`) of the full window.
  double slope(double Range::*member) const;

  RingWindow<Range> ranges_;
  double n_;
  double sx_;   // Σ i over 0 … n - 1
  double sxx_;  // Σ i²
};

}  // namespace zk
