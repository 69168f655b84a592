#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "bar_context.hpp"
#include "blocks/rolling_sum.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The simple moving average, both as the kind `Sma` and as the core that other
// kinds embed and push values into. Its running sum is recomputed exactly only
// once every 16 N pushes, so a value between two recomputations carries the
// rounding of the additions since the last one (after 1e16 leaves a window of
// ones, the mean stays 0.5 until the recomputation); over a window of zeros it
// is exactly 0.
class Sma {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<Sma, IndicatorError> create(std::size_t period);

  // None while fewer than N values are held, and for a non-finite x, which
  // leaves the core untouched.
  std::optional<double> push(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    values_.push(x);
    if (!values_.full()) return std::nullopt;
    return values_.sum() / static_cast<double>(values_.period());
  }

  std::optional<double> update(const BarContext& ctx) { return push(ctx.candle.close); }
  std::size_t warmup_period() const { return period(); }

  std::size_t period() const { return values_.period(); }
  bool full() const { return values_.full(); }

 private:
  explicit Sma(RollingSum values) : values_(std::move(values)) {}

  RollingSum values_;
};

// An Sma core with its period beside it: the state of the kinds built by
// `SmaWithPeriod::create`.
struct SmaWithPeriod {
  Sma sma;
  std::size_t period;

  static Result<SmaWithPeriod, IndicatorError> create(std::size_t period);
};

}  // namespace zk
