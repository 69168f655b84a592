#include "blocks/window_extreme.hpp"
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
    highs_.push(c.high);
    lows_.push(c.low);
    if (!highs_.full()) {
      previous_close_ = c.close;
      return std::nullopt;
    }
    // The candidate stands `left` places from the oldest bar held.
    if (highs_.unique_at(left_)) pivot_high_ = highs_.value();
    if (lows_.unique_at(left_)) pivot_low_ = lows_.value();
    double value = 0.0;
    if (previous_close_) {
      const double p = *previous_close_;
      if (pivot_high_ && c.close > *pivot_high_ && p <= *pivot_high_) value = 1.0;
      if (pivot_low_ && c.close < *pivot_low_ && p >= *pivot_low_) value = -1.0;
    }
    previous_close_ = c.close;
    return value;
  }
  std::size_t warmup_period() const { return left_ + right_ + 1; }

 private:
  PivotReversal(std::size_t left, std::size_t right)
      : highs_(left + right + 1), lows_(left + right + 1), left_(left), right_(right) {}

  std::optional<double> pivot_high_;
  std::optional<double> pivot_low_;
  std::optional<double> previous_close_;
  // The highs and lows of the last left + right + 1 bars: nothing else of
  // them is read.
  WindowExtreme<true> highs_;
  WindowExtreme<false> lows_;
  std::size_t left_;
  std::size_t right_;
};

}  // namespace

FactoryResult build_PivotReversal(const Params& p) { return build_with<Usize, Usize>(p, &PivotReversal::create); }

}  // namespace zk
