#pragma once

#include <cstddef>
#include <limits>

#include "errors.hpp"
#include "records.hpp"
#include "result.hpp"

namespace zk {

// The high and low of the first N valid candles an instance sees, then held
// for its whole life: there is no notion of a day, so a new range needs a new
// instance. The state of `InitialBalance` and `OpeningRange`.
class FirstRange {
 public:
  static Result<FirstRange, IndicatorError> create(std::size_t bars) {
    if (auto e = check_period(bars)) return *e;
    return FirstRange(bars);
  }

  // Takes a candle the kind has validated.
  void push(const Candle& c) {
    if (seen_ == bars_) return;
    if (c.high > high_) high_ = c.high;
    if (c.low < low_) low_ = c.low;
    ++seen_;
  }

  double high() const { return high_; }
  double low() const { return low_; }

 private:
  explicit FirstRange(std::size_t bars) : bars_(bars) {}

  std::size_t bars_;
  std::size_t seen_ = 0;
  double high_ = -std::numeric_limits<double>::infinity();
  double low_ = std::numeric_limits<double>::infinity();
};

}  // namespace zk
