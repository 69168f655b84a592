#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "averages/ema.hpp"
#include "bar_context.hpp"
#include "errors.hpp"
#include "result.hpp"
#include "validation.hpp"

namespace zk {

// The exponential average of a force that each bar works out against the
// previous close, `Force{}(candle, previous close)`: the state of
// `ForceIndex` and `DemandIndex`. The first valid candle only gives the
// previous close, so the average takes its first input on the second; a
// force that overflows gives nothing and is not averaged, while the close
// still becomes the previous one.
template <class Force>
class SmoothedCloseForce {
 public:
  static Result<SmoothedCloseForce, IndicatorError> create(std::size_t period) {
    auto average = Ema::create(period);
    if (!average) return average.error();
    return SmoothedCloseForce(*average);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto previous_close = std::exchange(previous_close_, c.close);
    if (!previous_close) return std::nullopt;
    const double raw = Force{}(c, *previous_close);
    if (!std::isfinite(raw)) return std::nullopt;
    return average_.push(raw);
  }
  std::size_t warmup_period() const { return average_.period() + 1; }

 private:
  explicit SmoothedCloseForce(Ema average) : average_(average) {}

  std::optional<double> previous_close_;
  Ema average_;
};

}  // namespace zk
