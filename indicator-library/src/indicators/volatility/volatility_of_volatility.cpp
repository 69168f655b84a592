/*
 * Gives the sample standard deviation over the last W readings of the rolling volatility of
 * close-to-close log returns over V. Each close that positive_close passes goes to ReturnMoments,
 * and the root of its sample variance feeds a second RollingMoments window whose own sample
 * variance is rooted into the output.
 */
#include <cmath>
#include <optional>
#include <utility>

#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"
#include "volatility/return_volatility.hpp"

namespace zk {
namespace {

// The sample standard deviation over W steps of the sample standard deviation
// of the last V close-to-close log returns.
class VolatilityOfVolatility {
 public:
  static Result<VolatilityOfVolatility, IndicatorError> create(std::size_t returns_window, std::size_t vol_window) {
    // A zero window is reported first; a window of 1 gets its own error, since a sample variance
    // needs two values.
    if (returns_window == 0 || vol_window == 0) return IndicatorError::zero_period();
    if (returns_window < 2 || vol_window < 2) return IndicatorError::invalid_period("vol-of-vol windows must both be >= 2");
    if (returns_window > MAX_PERIOD || vol_window > MAX_PERIOD) return IndicatorError::period_too_long();
    auto returns = ReturnMoments::create(returns_window);
    if (!returns) return returns.error();
    auto volatilities = RollingMoments::create(vol_window);
    if (!volatilities) return volatilities.error();
    // Warmup is V + W: V returns need V + 1 closes, then W volatilities; with V = 3 and W = 2 the
    // first value comes on close 5.
    return VolatilityOfVolatility(std::move(*returns), std::move(*volatilities), returns_window + vol_window);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = positive_close(ctx);
    if (!close) return std::nullopt;
    double variance = 0.0;
    // variance is written only when push returns true, so the 0.0 start is never read.
    if (!returns_.push(*close, variance)) return std::nullopt;
    volatilities_.push(std::sqrt(variance));
    if (!volatilities_.full()) return std::nullopt;
    return std::sqrt(volatilities_.sample_variance());
  }
  std::size_t warmup_period() const { return warmup_; }

 private:
  VolatilityOfVolatility(ReturnMoments returns, RollingMoments volatilities, std::size_t warmup)
      : returns_(std::move(returns)), volatilities_(std::move(volatilities)), warmup_(warmup) {}

  ReturnMoments returns_;
  RollingMoments volatilities_;
  std::size_t warmup_;
};

}  // namespace

FactoryResult build_VolatilityOfVolatility(const Params& p) {
  return build_with<Usize, Usize>(p, &VolatilityOfVolatility::create);
}

}  // namespace zk
