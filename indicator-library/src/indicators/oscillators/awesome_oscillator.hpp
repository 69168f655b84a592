#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "averages/sma.hpp"
#include "bar_context.hpp"
#include "blocks/midpoint.hpp"
#include "errors.hpp"
#include "result.hpp"
#include "validation.hpp"

namespace zk {

// The awesome oscillator, both as the kind `AwesomeOscillator` and as the
// first part of `AwesomeOscillatorHistogram` and `AcceleratorOscillator`: a
// fast simple average of the candle's midpoint minus a slow one.
class AwesomeOscillator {
 public:
  // The checks of `create`, in its order, for the composites that have checks
  // of their own to make before any storage is reserved.
  static std::optional<IndicatorError> check(std::size_t fast, std::size_t slow) {
    if (fast == 0 || slow == 0) return IndicatorError::zero_period();
    if (fast >= slow) return IndicatorError::invalid_period("AO fast period must be strictly less than slow");
    if (auto e = check_period(fast)) return e;
    return check_period(slow);
  }

  static Result<AwesomeOscillator, IndicatorError> create(std::size_t fast, std::size_t slow) {
    if (auto e = check(fast, slow)) return *e;
    auto f = Sma::create(fast);
    if (!f) return f.error();
    auto s = Sma::create(slow);
    if (!s) return s.error();
    return AwesomeOscillator(std::move(*f), std::move(*s));
  }

  // A candle that has passed validate_candle; both averages take its midpoint.
  std::optional<double> push(const Candle& c) {
    const double m = price_midpoint(c.high, c.low);
    const auto f = fast_.push(m);
    const auto s = slow_.push(m);
    if (!f || !s) return std::nullopt;
    return *f - *s;
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    return push(ctx.candle);
  }
  std::size_t warmup_period() const { return slow_.period(); }

 private:
  AwesomeOscillator(Sma fast, Sma slow) : fast_(std::move(fast)), slow_(std::move(slow)) {}

  Sma fast_;
  Sma slow_;
};

}  // namespace zk
