#include <cmath>

#include "averages/atr.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "blocks/windows.hpp"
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
    const Bar bar{true_range(c, previous_close_), c.high, c.low};
    previous_close_ = c.close;
    if (auto old = bars_.push(bar)) travel_.remove(old->range);
    travel_.add(bar.range);
    if (!bars_.full()) return std::nullopt;
    Extremes e;
    bars_.for_each([&](const Bar& b) { e.take(b.low, b.high); });
    const double range = e.highest - e.lowest;
    if (range == 0.0) return 100.0;
    return std::log10(travel_.value() / range) * 100.0 / log10_n_;
  }
  std::size_t warmup_period() const { return bars_.capacity(); }

 private:
  struct Bar {
    double range;  // the true range
    double high;
    double low;
  };

  explicit ChoppinessIndex(std::size_t period)
      : bars_(period), log10_n_(std::log10(static_cast<double>(period))) {}

  std::optional<double> previous_close_;
  RingWindow<Bar> bars_;
  WindowSum travel_;  // Σ true range over the window
  double log10_n_;
};

}  // namespace

FactoryResult build_ChoppinessIndex(const Params& p) { return build_with<Usize>(p, &ChoppinessIndex::create); }

}  // namespace zk
