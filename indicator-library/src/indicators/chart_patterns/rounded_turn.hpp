#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "blocks/ring_window.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

// The rounded top (`DumplingTop`) and the rounded bottom (`FryPanBottom`).
namespace zk {

// The window's extreme close sits in its middle half and the close has left
// both that extreme and the window's first close, all on the side away from
// the extreme: -1 after a rounded top, +1 after a rounded bottom, else 0.
template <bool Top>
class RoundedTurn {
 public:
  // `short_period` is the kind's own message for a period below 5.
  static Result<RoundedTurn, IndicatorError> create(std::size_t period, std::string_view short_period) {
    if (period < 5) return IndicatorError::invalid_period(short_period);
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return RoundedTurn(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    closes_.push(c.close);
    extreme_.push(c.close);
    if (!closes_.full()) return std::nullopt;
    // Of equal extremes the oldest counts.
    const std::size_t at = extreme_.position();
    const std::size_t n = closes_.capacity();
    const std::size_t q = n / 4;
    const bool middle = q <= at && at < n - q;
    if (middle && beyond(closes_.oldest(), c.close) && beyond(extreme_.value(), c.close)) return Top ? -1.0 : 1.0;
    return 0.0;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  explicit RoundedTurn(std::size_t period) : closes_(period), extreme_(period) {}

  // a lies strictly on the extreme's side of b: above for a top, below for a
  // bottom.
  static bool beyond(double a, double b) { return Top ? a > b : a < b; }

  RingWindow<double> closes_;
  WindowExtreme<Top> extreme_;  // of the same closes
};

}  // namespace zk
