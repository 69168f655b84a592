#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "bar_context.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The simple moving average, both as the kind `Sma` and as the core that other
// kinds embed and push values into.
class Sma {
 public:
  static Result<Sma, IndicatorError> create(std::size_t period);

  // None while filling or for a non-finite x (which leaves the core untouched).
  std::optional<double> push(double x);
  std::optional<double> update(const BarContext& ctx);
  std::size_t warmup_period() const { return period_; }

  std::size_t period() const { return period_; }
  bool full() const { return count_ == period_; }

 private:
  explicit Sma(std::size_t period) : ring_(period, 0.0), period_(period) {}

  std::vector<double> ring_;
  std::size_t period_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  double sum_ = 0.0;
  std::size_t pushes_ = 0;
};

}  // namespace zk
