#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

#include "bar_context.hpp"
#include "errors.hpp"
#include "records.hpp"
#include "result.hpp"
#include "validation.hpp"

namespace zk {

// The true range of a candle: high - low without a previous close, else the
// largest of high - low, |high - previous close| and |low - previous close|,
// taken pairwise in that order. fmax lets a NaN operand lose to the other one.
inline double true_range(const Candle& c, std::optional<double> previous_close) {
  const double range = c.high - c.low;
  if (!previous_close) return range;
  return std::fmax(std::fmax(range, std::fabs(c.high - *previous_close)), std::fabs(c.low - *previous_close));
}

// The average true range of length N, both as the kind `Atr` and as the stage
// of the ATR bands, channels and stops. The true range is high - low on the
// first candle, then the largest of that, |high - previous close| and
// |low - previous close|; the average starts at the mean of the first N true
// ranges and then advances as fma(average, N - 1, tr) * (1 / N), multiplying by
// the stored reciprocal.
class Atr {
 public:
  // Checks N (zero, then the MAX_PERIOD bound).
  static Result<Atr, IndicatorError> create(std::size_t period);

  // One candle that has passed validate_candle.
  std::optional<double> push(const Candle& c) {
    const double tr = true_range(c, previous_close_);
    previous_close_ = c.close;
    if (seeded_) {
      average_ = std::fma(average_, n_minus_one_, tr) * reciprocal_;
      return average_;
    }
    seed_sum_ = seed_sum_ + tr;
    if (++seed_count_ < period_) return std::nullopt;
    average_ = seed_sum_ / static_cast<double>(period_);
    seeded_ = true;
    return average_;
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    return push(ctx.candle);
  }
  std::size_t warmup_period() const { return period_; }

  std::size_t period() const { return period_; }
  bool seeded() const { return seeded_; }
  double value() const { return average_; }

 private:
  explicit Atr(std::size_t period)
      : period_(period),
        n_minus_one_(static_cast<double>(period - 1)),
        reciprocal_(1.0 / static_cast<double>(period)) {}

  std::optional<double> previous_close_;
  std::size_t period_;
  double n_minus_one_;
  double reciprocal_;
  double average_ = 0.0;
  double seed_sum_ = -0.0;  // the first N true ranges in arrival order
  std::size_t seed_count_ = 0;
  bool seeded_ = false;
};

}  // namespace zk
