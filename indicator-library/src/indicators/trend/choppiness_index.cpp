#include <cmath>

#include "averages/atr.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// How much of the window's true-range travel went into its range, on a log
// scale: 100 × log10(Σ true range / (highest high - lowest low)) / log10(n);
// 100 for a window without range. The sum of the true ranges is kept running
// and never recomputed.
class ChoppinessIndex {
 public:
  static Result<ChoppinessIndex, IndicatorError> create(std::size_t period) {
    if (period < 2) return IndicatorError::invalid_period("choppiness index needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return ChoppinessIndex(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double tr = true_range(c, previous_close_);
    previous_close_ = c.close;
    if (auto old = ranges_.push(tr)) travel_.remove(*old);
    travel_.add(tr);
    extremes_.push(c.high, c.low);
    if (!ranges_.full()) return std::nullopt;
    const Extremes e = extremes_.extremes();
    const double range = e.highest - e.lowest;
    if (range == 0.0) return 100.0;
    return std::log10(travel_.value() / range) * 100.0 / log10_n_;
  }
  std::size_t warmup_period() const { return ranges_.capacity(); }

 private:
  explicit ChoppinessIndex(std::size_t period)
      : ranges_(period), extremes_(period), log10_n_(std::log10(static_cast<double>(period))) {}

  std::optional<double> previous_close_;
  RingWindow<double> ranges_;  // the true ranges of the last n candles
  WindowRange<> extremes_;     // their highs and lows
  WindowSum travel_;  // Σ true range over the window
  double log10_n_;
};

}  // namespace

FactoryResult build_ChoppinessIndex(const Params& p) { return build_with<Usize>(p, &ChoppinessIndex::create); }

}  // namespace zk
