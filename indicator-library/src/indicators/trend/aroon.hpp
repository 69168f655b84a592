#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "records.hpp"
#include "result.hpp"

namespace zk {

struct AroonLines {
  double up;    // 100 × bars from the oldest to the highest high / n
  double down;  // the same for the lowest low
};

// The state of `Aroon` and `AroonOscillator`: the highs and lows of the last
// n + 1 bars. Up is 100 when the highest high is on the newest bar and 0 when
// it is n bars back; among equal extremes the most recent counts.
class AroonCore {
 public:
  // Checks n (zero, then the MAX_PERIOD bound); the window holds n + 1 bars.
  static Result<AroonCore, IndicatorError> create(std::size_t period);

  // A valid candle; the two lines once n + 1 bars are held.
  std::optional<AroonLines> push(const Candle& c);

  std::size_t warmup_period() const { return ranges_.capacity(); }

 private:
  using Range = std::pair<double, double>;  // high, low

  explicit AroonCore(std::size_t period) : ranges_(period + 1), n_(static_cast<double>(period)) {}

  RingWindow<Range> ranges_;
  double n_;
};

}  // namespace zk
