#pragma once

#include <cstddef>
#include <optional>

#include "blocks/window_extreme.hpp"
#include "errors.hpp"
#include "records.hpp"
#include "result.hpp"

namespace zk {

struct AroonLines {
  double up;    // 100 × bars from the oldest to the highest high / n
  double down;  // the same for the lowest low
};

// The state of `Aroon` and `AroonOscillator`: where the highest high and the
// lowest low of the last n + 1 bars stand. Up is 100 when the highest high is
// on the newest bar and 0 when it is n bars back; among equal extremes the
// most recent counts, so the windows keep the newest of a tie.
class AroonCore {
 public:
  // Checks n (zero, then the MAX_PERIOD bound); the window holds n + 1 bars.
  static Result<AroonCore, IndicatorError> create(std::size_t period);

  // A valid candle; the two lines once n + 1 bars are held.
  std::optional<AroonLines> push(const Candle& c);

  std::size_t warmup_period() const { return highs_.period(); }

 private:
  explicit AroonCore(std::size_t period)
      : highs_(period + 1), lows_(period + 1), n_(static_cast<double>(period)) {}

  WindowExtreme<true, TieGoesTo::Newest> highs_;
  WindowExtreme<false, TieGoesTo::Newest> lows_;
  double n_;
};

}  // namespace zk
