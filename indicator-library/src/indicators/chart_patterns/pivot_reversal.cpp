#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/window_centre.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Fractal pivots: the bar `left` places from the oldest of the last
// left + right + 1 is a pivot high when its high is strictly above every other
// high there, and a pivot low likewise below. A close that crosses the latest
// pivot high from at or below it gives +1, one that crosses the latest pivot
// low from at or above it gives -1. Pivots never expire.
class PivotReversal {
 public:
  static Result<PivotReversal, IndicatorError> create(std::size_t left, std::size_t right) {
    if (left == 0 || right == 0) return IndicatorError::zero_period();
    if (left > MAX_PERIOD || right > MAX_PERIOD) return IndicatorError::period_too_long();
    return PivotReversal(left, right);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    ranges_.push({c.high, c.low});
    if (!ranges_.full()) {
      previous_close_ = c.close;
      return std::nullopt;
    }
    find_pivots();
    double value = 0.0;
    if (previous_close_) {
      const double p = *previous_close_;
      if (pivot_high_ && c.close > *pivot_high_ && p <= *pivot_high_) value = 1.0;
      if (pivot_low_ && c.close < *pivot_low_ && p >= *pivot_low_) value = -1.0;
    }
    previous_close_ = c.close;
    return value;
  }
  std::size_t warmup_period() const { return ranges_.capacity(); }

 private:
  using Range = std::pair<double, double>;  // high, low

  PivotReversal(std::size_t left, std::size_t right) : ranges_(left + right + 1), left_(left) {}

  void find_pivots() {
    const CentreExtremes e = centre_extremes(ranges_, left_);
    if (e.high) pivot_high_ = ranges_[left_].first;
    if (e.low) pivot_low_ = ranges_[left_].second;
  }

  std::optional<double> pivot_high_;
  std::optional<double> pivot_low_;
  std::optional<double> previous_close_;
  // The last left + right + 1 bars: only their highs and lows are ever read,
  // so the window keeps those rather than whole candles.
  RingWindow<Range> ranges_;
  std::size_t left_;
};

}  // namespace

FactoryResult build_PivotReversal(const Params& p) { return build_with<Usize, Usize>(p, &PivotReversal::create); }

}  // namespace zk
