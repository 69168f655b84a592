#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "blocks/swing_tracker.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

// The frame of the chart and harmonic patterns on swing pivots: a tracker of
// the kind's number of pivots and a rule that reads them.
namespace zk {

using Pivots = std::span<const SwingPivot>;

// Nothing until the tracker holds `N` pivots; then 0 on a bar that confirms
// no pivot, and the rule's verdict on the pivots (the newest just confirmed)
// on one that does. A formation is reported once, on the bar that completes
// it; nothing else is kept between bars.
template <std::size_t N, double (*Rule)(Pivots)>
class SwingPattern {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const bool confirmed = tracker_.update(c.high, c.low);
    if (!tracker_.full()) return std::nullopt;
    if (!confirmed) return 0.0;
    return Rule(tracker_.pivots());
  }
  // The fewest bars that can hold N pivots; the first value waits for the
  // N-th confirmation.
  std::size_t warmup_period() const { return N + 1; }

 private:
  SwingTracker<N> tracker_{kSwingDeviation};
};

// The recipe of every swing pattern: no parameters (any given are ignored),
// no checks.
template <std::size_t N, double (*Rule)(Pivots)>
FactoryResult build_swing_pattern(const Params& p) {
  return p.finish(Result<SwingPattern<N, Rule>, IndicatorError>(SwingPattern<N, Rule>{}));
}

// +1 for a formation that completes at a swing low (a move up is expected),
// -1 for one that completes at a swing high.
inline double toward_reversal(const SwingPivot& newest) { return newest.is_high() ? -1.0 : 1.0; }

}  // namespace zk
