/*
 * Keeps the last period finite values in a ring with a running sum and gives their mean once the
 * ring is full; update feeds it each candle's close.
 */
#include "sma.hpp"

#include <cmath>

#include "kind_builders.hpp"

namespace zk {

Result<Sma, IndicatorError> Sma::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return Sma(period);
}

std::optional<double> Sma::push(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  if (count_ == period_) {
    const double oldest = ring_[head_];
    ring_[head_] = x;
    // Once full, the newest value overwrites the oldest at head_, and the sum swaps one for the
    // other.
    sum_ = x + (sum_ - oldest);
  } else {
    ring_[head_] = x;
    sum_ = x + sum_;
    ++count_;
  }
  if (++head_ == period_) head_ = 0;
  // The incremental sum drifts; an exact re-sum every 16 windows bounds it.
  if (++pushes_ >= 16 * period_) {
    // Starting at -0.0 lets a window of negative zeros keep its sign.
    double s = -0.0;
    // Sums from head_, the oldest slot, round to the newest.
    for (std::size_t i = head_; i < period_; ++i) s += ring_[i];
    for (std::size_t i = 0; i < head_; ++i) s += ring_[i];
    sum_ = s;
    pushes_ = 0;
  }
  if (count_ < period_) return std::nullopt;
  return sum_ / static_cast<double>(period_);
}

std::optional<double> Sma::update(const BarContext& ctx) { return push(ctx.candle.close); }

FactoryResult build_Sma(const Params& p) { return build_with<Usize>(p, &Sma::create); }

}  // namespace zk
