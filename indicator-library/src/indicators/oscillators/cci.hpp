#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "bar_context.hpp"
#include "blocks/rolling_sum.hpp"
#include "blocks/typical_price.hpp"
#include "errors.hpp"
#include "result.hpp"
#include "validation.hpp"

namespace zk {

// The commodity channel index of length p, both as the kind `Cci` and as the
// first part of `StochasticCci`: the typical price's distance from its p-bar mean in
// units of 0.015 × the mean absolute deviation, 0 when the deviation is 0. The
// mean comes from a running sum; the deviation needs the mean of this very
// window, so it is a scan.
class Cci {
 public:
  // Checks p (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<Cci, IndicatorError> create(std::size_t period) {
    auto prices = RollingSum::create(period);
    if (!prices) return prices.error();
    return Cci(std::move(*prices));
  }

  // A candle that has passed validate_candle.
  std::optional<double> push(const Candle& c) {
    const double tp = typical_price(c);
    prices_.push(tp);
    if (!prices_.full()) return std::nullopt;
    const double p = static_cast<double>(prices_.period());
    const double mean = prices_.sum() / p;
    double deviation = -0.0;
    prices_.window().for_each([&](double x) { deviation = deviation + std::fabs(x - mean); });
    const double md = deviation / p;
    if (md == 0.0) return 0.0;
    return (tp - mean) / (md * scale_);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    return push(c);
  }
  std::size_t warmup_period() const { return period(); }

  std::size_t period() const { return prices_.period(); }

 private:
  explicit Cci(RollingSum prices) : prices_(std::move(prices)) {}

  RollingSum prices_;  // typical prices
  double scale_ = 0.015;
};

}  // namespace zk
