#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "bar_context.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "errors.hpp"
#include "indicator.hpp"
#include "result.hpp"
#include "validation.hpp"

namespace zk {

// The relative vigor of the last p candles, both as the kind `Rvi` and as the
// first part of `Inertia`: the sum of their bodies (close - open) over the sum
// of their ranges (high - low). A range sum that is not positive repeats the
// latest value.
//
// The sums are only ever added to and subtracted from, and each reads exactly
// 0 once its window holds only zeros: a run of candles without range after
// candles with one then repeats the latest value, instead of dividing by the
// residue of the ranges that left.
class Rvi {
 public:
  // Checks p (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<Rvi, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return Rvi(period);
  }

  // A candle that has passed validate_candle.
  std::optional<double> push(const Candle& c) {
    if (auto old = candles_.push({c.close - c.open, c.high - c.low})) {
      bodies_.remove(old->first);
      ranges_.remove(old->second);
    }
    bodies_.add(c.close - c.open);
    ranges_.add(c.high - c.low);
    if (!candles_.full()) return std::nullopt;
    const double range = ranges_.value();
    if (range <= 0.0) return again(value_);
    return kept(value_, bodies_.value() / range);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    return push(ctx.candle);
  }
  std::size_t warmup_period() const { return period(); }

  std::size_t period() const { return candles_.capacity(); }

 private:
  explicit Rvi(std::size_t period) : candles_(period) {}

  std::optional<double> value_;
  RingWindow<std::pair<double, double>> candles_;  // (body, range)
  WindowSum bodies_;
  WindowSum ranges_;
};

}  // namespace zk
