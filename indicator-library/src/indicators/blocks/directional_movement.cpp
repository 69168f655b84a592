/*
 * Computes Wilder's directional movement in two layers: DirectionalSums turns each candle into TR,
 * +DM and -DM against the previous candle and smooths them, and DirectionalMovement feeds those
 * sums through the DI and DX helpers into the ADX average. Each layer first builds a plain sum
 * over n steps, then switches to its recursive step.
 */
#include "blocks/directional_movement.hpp"

#include <algorithm>
#include <cmath>

namespace zk {

DirectionalIndicators directional_indicators(const SmoothedMovement& s) {
  if (s.tr == 0.0) return {0.0, 0.0};
  return {(s.plus_dm * 100.0) / s.tr, (s.minus_dm * 100.0) / s.tr};
}

double directional_index(const DirectionalIndicators& di) {
  const double sum = di.plus_di + di.minus_di;
  if (sum == 0.0) return 0.0;
  return (std::fabs(di.plus_di - di.minus_di) * 100.0) / sum;
}

Result<DirectionalSums, IndicatorError> DirectionalSums::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return DirectionalSums(period);
}

std::optional<SmoothedMovement> DirectionalSums::push(const Candle& c) {
  // The first candle is only stored as the previous bar.
  if (!previous_) {
    previous_ = PreviousBar{c.high, c.low, c.close};
    return std::nullopt;
  }
  const PreviousBar p = *previous_;
  previous_ = PreviousBar{c.high, c.low, c.close};

  const double up = c.high - p.high;
  const double down = p.low - c.low;
  // A plain max, unlike the ATR stage's rule that a NaN operand loses.
  const SmoothedMovement step{
      std::max(std::max(c.high - c.low, std::fabs(c.high - p.close)), std::fabs(c.low - p.close)),
      up > down && up > 0.0 ? up : 0.0,
      down > up && down > 0.0 ? down : 0.0,
  };

  if (smoothed_) {
    const double n = static_cast<double>(period_);
    SmoothedMovement& s = *smoothed_;
    s.tr = step.tr + (s.tr - s.tr / n);
    s.plus_dm = step.plus_dm + (s.plus_dm - s.plus_dm / n);
    s.minus_dm = step.minus_dm + (s.minus_dm - s.minus_dm / n);
    return s;
  }
  seed_.tr = step.tr + seed_.tr;
  seed_.plus_dm = step.plus_dm + seed_.plus_dm;
  seed_.minus_dm = step.minus_dm + seed_.minus_dm;
  // With n = 3, the seed sums the steps of the 2nd, 3rd and 4th candles, and the 4th candle
  // returns them unchanged as the first smoothed sums. The 5th candle takes the Wilder step.
  if (++seed_count_ < period_) return std::nullopt;
  smoothed_ = seed_;
  return smoothed_;
}

Result<DirectionalMovement, IndicatorError> DirectionalMovement::create(std::size_t period) {
  auto sums = DirectionalSums::create(period);
  if (!sums) return sums.error();
  return DirectionalMovement(*sums);
}

std::optional<AdxValues> DirectionalMovement::push(const Candle& c) {
  const auto sums = sums_.push(c);
  if (!sums) return std::nullopt;
  const DirectionalIndicators di = directional_indicators(*sums);
  const double dx = directional_index(di);
  const double n = static_cast<double>(period());
  if (adx_) {
    // With n = 14 this is (DX + 13 × ADX) / 14, a true division with no fused multiply-add.
    adx_ = (dx + (-1.0 + n) * *adx_) / n;
  } else {
    dx_seed_sum_ = dx_seed_sum_ + dx;
    if (++dx_seed_count_ < period()) return std::nullopt;
    adx_ = dx_seed_sum_ / n;
  }
  return AdxValues{di.plus_di, di.minus_di, *adx_};
}

}  // namespace zk
