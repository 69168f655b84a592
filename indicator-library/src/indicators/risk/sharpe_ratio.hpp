#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "bar_context.hpp"
#include "blocks/rolling_moments.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The mean excess return of the last N returns over their sample standard
// deviation (no annualisation: the closes are the period returns). Embedded
// by M2Measure, which rescales the same ratio.
class SharpeRatio {
 public:
  static Result<SharpeRatio, IndicatorError> create(std::size_t period, double risk_free);

  std::optional<double> update(const BarContext& ctx) {
    if (!take(ctx)) return std::nullopt;
    return excess_ratio().value_or(0.0);
  }
  std::size_t warmup_period() const { return moments_.period(); }

  // Takes the step's return; false for a close that is not finite (refused,
  // nothing changes) and while the window is not yet full.
  bool take(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return false;
    moments_.push(*x);
    return moments_.full();
  }
  // ((K + m) - risk-free) / sqrt(v) over a full window; nothing when the
  // sample variance v is 0, where the ratio has no scale.
  std::optional<double> excess_ratio() const;
  double risk_free() const { return risk_free_; }

 private:
  SharpeRatio(RollingMoments moments, double risk_free) : moments_(std::move(moments)), risk_free_(risk_free) {}

  RollingMoments moments_;
  double risk_free_;
};

}  // namespace zk
