#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "records.hpp"

namespace zk {

// The Williams accumulation/distribution line, the state of `Wad` and the line
// that `AdOscillator` sets against its average: a higher close adds its
// distance above the true low (the lower of the low and the previous close), a
// lower close adds its (negative) distance below the true high, an unchanged
// close adds nothing; the volume plays no part. The first valid candle only
// gives the previous close. One line serves both kinds, though one takes the
// lower of (low, previous close) and the other of (previous close, low): the
// two orders can differ only in the sign of a zero, and the close, strictly
// above or below that zero, comes out the same less either.
class WilliamsAdLine {
 public:
  // Takes a candle the owner has validated; gives the new total, or none for
  // the first candle.
  std::optional<double> push(const Candle& c) {
    const auto previous_close = std::exchange(previous_close_, c.close);
    if (!previous_close) return std::nullopt;
    const double pc = *previous_close;
    double amount = 0.0;
    if (c.close > pc) {
      amount = c.close - std::min(c.low, pc);
    } else if (c.close < pc) {
      amount = c.close - std::max(c.high, pc);
    }
    total_ = amount + total_;
    return total_;
  }

 private:
  std::optional<double> previous_close_;
  double total_ = 0.0;
};

}  // namespace zk
