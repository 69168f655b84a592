#pragma once

#include <cstddef>
#include <optional>

#include "errors.hpp"
#include "result.hpp"

namespace zk {

// Two averages that start as the means of their first p inputs and then
// advance by the owner's rule: the state of `TwiggsMoneyFlow` and `VolumeRsi`.
// The seeding sums start from 0 and take the inputs in arrival order; the p-th
// input divides them by p, and from then on the seeding is never used again.
class SeededPair {
 public:
  struct Averages {
    double first;
    double second;
  };

  // Checks p (zero, then the MAX_PERIOD bound).
  static Result<SeededPair, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return SeededPair(period);
  }

  // Takes one input for each average; `advance(x, average, p)` gives an
  // average's next value once both are seeded. None before the p-th input.
  template <class Advance>
  std::optional<Averages> push(double a, double b, Advance advance) {
    if (averages_) {
      averages_->first = advance(a, averages_->first, p_);
      averages_->second = advance(b, averages_->second, p_);
      return averages_;
    }
    sum_a_ = a + sum_a_;
    sum_b_ = b + sum_b_;
    if (++count_ < period_) return std::nullopt;
    averages_ = Averages{sum_a_ / p_, sum_b_ / p_};
    return averages_;
  }

  std::size_t period() const { return period_; }

 private:
  explicit SeededPair(std::size_t period) : period_(period), p_(static_cast<double>(period)) {}

  std::optional<Averages> averages_;
  std::size_t period_;
  double p_;
  double sum_a_ = 0.0;
  double sum_b_ = 0.0;
  std::size_t count_ = 0;
};

}  // namespace zk
