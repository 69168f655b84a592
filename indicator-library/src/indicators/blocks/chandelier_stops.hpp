#pragma once

#include <cstddef>
#include <optional>

#include "averages/atr.hpp"
#include "blocks/high_low_window.hpp"

namespace zk {

// The chandelier stops of length N: the highest high of the last N candles
// less d and their lowest low plus d, d = ATR × multiplier with the
// average true range of the same length. Both exist from the N-th valid
// candle on. The stage of `ChandelierExit` and the first stage of
// `ChandeKrollStop`; the owner checks the multiplier and N first.
class ChandelierStops {
 public:
  struct Stops {
    double below_high;  // HH - d
    double above_low;   // LL + d
  };

  ChandelierStops(Atr atr, double multiplier) : atr_(atr), window_(atr.period()), multiplier_(multiplier) {}

  // One candle that has passed validate_candle.
  std::optional<Stops> push(const Candle& c) {
    const auto atr = atr_.push(c);
    window_.push(c.high, c.low);
    if (!atr || !window_.full()) return std::nullopt;
    const Extremes e = window_.extremes();
    const double d = *atr * multiplier_;
    return Stops{e.highest - d, e.lowest + d};
  }

  std::size_t period() const { return window_.period(); }

 private:
  Atr atr_;
  HighLowWindow window_;
  double multiplier_;
};

}  // namespace zk
