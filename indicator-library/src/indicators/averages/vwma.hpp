#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "bar_context.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "errors.hpp"
#include "result.hpp"
#include "validation.hpp"

namespace zk {

// The volume-weighted moving average of length N, both as the kind `Vwma` and
// as the stage of `VolumeWeightedMacd`: Σ price × volume / Σ volume over the
// last N candles, or the plain mean price when the volume sum is not above
// zero. The three sums are recomputed exactly from the window at every N-th
// push (the pushes that fill it count); between two recomputations a volume sum
// that cancellation leaves slightly positive is divided by as it stands, but a
// window of zero volumes reads exactly 0 and gives the mean price.
class Vwma {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and reserves the window.
  static Result<Vwma, IndicatorError> create(std::size_t period);

  // A price and a volume taken as given; none while the window fills.
  std::optional<double> push(double price, double volume) {
    if (auto old = window_.push({price, volume})) {
      price_volume_.remove(old->first * old->second);
      volume_.remove(old->second);
      price_.remove(old->first);
    }
    price_volume_.add(price * volume);
    volume_.add(volume);
    price_.add(price);
    if (++pushes_ >= window_.capacity()) {
      price_volume_.recompute(window_, [](const Pair& p) { return p.first * p.second; });
      volume_.recompute(window_, &Pair::second);
      price_.recompute(window_, &Pair::first);
      pushes_ = 0;
    }
    if (!window_.full()) return std::nullopt;
    const double v = volume_.value();
    if (v > 0.0) return price_volume_.value() / v;
    return price_.value() / static_cast<double>(window_.capacity());
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    return push(ctx.candle.close, ctx.candle.volume);
  }
  std::size_t warmup_period() const { return window_.capacity(); }

 private:
  using Pair = std::pair<double, double>;  // price, volume

  explicit Vwma(std::size_t period) : window_(period) {}

  RingWindow<Pair> window_;
  WindowSum price_volume_;
  WindowSum volume_;
  WindowSum price_;
  std::size_t pushes_ = 0;
};

}  // namespace zk
