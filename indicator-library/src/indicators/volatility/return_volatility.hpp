#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "blocks/log_returns.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/sorted_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The log returns of successive closes and the moments of the last N of them:
// the rolling volatility beneath the close-to-close volatility kinds. The
// owning kind checks N (at least 2) and passes only closes that are finite and
// above zero.
class ReturnMoments {
 public:
  static Result<ReturnMoments, IndicatorError> create(std::size_t period) {
    auto moments = RollingMoments::create(period);
    if (!moments) return moments.error();
    return ReturnMoments(std::move(*moments));
  }

  // The sample variance of the last N returns through `variance`, once N
  // are held (false until then), given as LogReturns gives its return.
  bool push(double close, double& variance) {
    double r = 0.0;
    if (!returns_.next(close, r)) return false;
    moments_.push_for_reading(r);
    if (!moments_.full()) return false;
    variance = moments_.sample_variance();
    return true;
  }

 private:
  explicit ReturnMoments(RollingMoments moments) : moments_(std::move(moments)) {}

  LogReturns returns_;
  RollingMoments moments_;
};

// The rolling volatility of close log returns over V and its own last L
// values: the state beneath `RegimeLabel` and `VolatilityCone`, which place
// the current volatility among its recent ones. The last L are kept sorted one
// push behind, so the sorting does not wait on the chain of arithmetic that
// gives each volatility. The owning kind checks V and L.
class VolatilityHistory {
 public:
  static Result<VolatilityHistory, IndicatorError> create(std::size_t returns_window, std::size_t lookback) {
    auto moments = ReturnMoments::create(returns_window);
    if (!moments) return moments.error();
    auto history = LaggedSortedWindow::create(lookback);
    if (!history) return history.error();
    return VolatilityHistory(std::move(*moments), std::move(*history));
  }

  // The last L volatilities, the newest (the current one) included, once L
  // are held; valid until the next push.
  const LaggedSortedWindow* push(double close) {
    double variance = 0.0;
    if (!moments_.push(close, variance)) return nullptr;
    history_.push(std::sqrt(variance));
    if (!history_.full()) return nullptr;
    return &history_;
  }
  // The last L volatilities as the last push that returned them left them.
  const LaggedSortedWindow& recent() const { return history_; }

 private:
  VolatilityHistory(ReturnMoments moments, LaggedSortedWindow history)
      : moments_(std::move(moments)), history_(std::move(history)) {}

  ReturnMoments moments_;
  LaggedSortedWindow history_;
};

}  // namespace zk
