#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "averages/ema.hpp"
#include "bar_context.hpp"
#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The zero-lag exponential average of length N, both as the kind `Zlema` and as
// the stage of `ZeroLagMacd`: an exponential stage of length N fed the
// de-lagged input 2x - (the input L = (N - 1) / 2 pushes back), formed with one
// fused multiply-add. A de-lagged input that is not finite gives none; the
// window keeps x but the average does not advance.
class Zlema {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<Zlema, IndicatorError> create(std::size_t period);

  // None for a non-finite x, which changes nothing.
  std::optional<double> push(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    inputs_.push(x);
    if (!inputs_.full()) return std::nullopt;
    const double d = std::fma(x, 2.0, -inputs_.oldest());
    if (!std::isfinite(d)) return std::nullopt;
    return ema_.push(d);
  }

  std::optional<double> update(const BarContext& ctx) { return push(ctx.candle.close); }
  std::size_t warmup_period() const { return ema_.period() + lag(); }

 private:
  Zlema(Ema ema, std::size_t lag) : inputs_(lag + 1), ema_(std::move(ema)) {}

  std::size_t lag() const { return inputs_.capacity() - 1; }

  RingWindow<double> inputs_;  // the last L + 1 inputs
  Ema ema_;
};

}  // namespace zk
