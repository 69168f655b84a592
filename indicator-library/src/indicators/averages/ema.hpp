#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

#include "bar_context.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The exponential smoothing stage of length N, both as the kind `Ema` and as
// the stage that other kinds chain. α = 2 / (N + 1); the stage starts at the
// mean of its first N inputs (summed in arrival order from -0.0) and then
// advances as fma(α, x, (1 - α) * value).
//
// The stage itself takes every input as given (a non-finite input is carried
// along); the kind refuses a non-finite close.
class Ema {
 public:
  // Checks N (zero, then the MAX_PERIOD bound).
  static Result<Ema, IndicatorError> create(std::size_t period);

  std::optional<double> push(double x) {
    if (seeded_) {
      value_ = std::fma(alpha_, x, one_minus_alpha_ * value_);
      return value_;
    }
    // Adding each seed input as it arrives gives the same sum as adding the
    // stored list at the end, without storing it.
    seed_sum_ = seed_sum_ + x;
    if (++seed_count_ < period_) return std::nullopt;
    value_ = seed_sum_ / static_cast<double>(period_);
    seeded_ = true;
    return value_;
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    return push(*x);
  }
  std::size_t warmup_period() const { return period_; }

  std::size_t period() const { return period_; }
  bool seeded() const { return seeded_; }
  double value() const { return value_; }

 private:
  explicit Ema(std::size_t period)
      : period_(period), alpha_(2.0 / (static_cast<double>(period) + 1.0)), one_minus_alpha_(1.0 - alpha_) {}

  std::size_t period_;
  double alpha_;
  double one_minus_alpha_;
  double value_ = 0.0;
  double seed_sum_ = -0.0;
  std::size_t seed_count_ = 0;
  bool seeded_ = false;
};

}  // namespace zk
