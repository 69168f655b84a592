#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "bar_context.hpp"
#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "records.hpp"
#include "result.hpp"

// The window states that several kinds share. Each `create` checks the window
// length N (zero, then the MAX_PERIOD bound) and then reserves all storage at
// once; what the fields mean beyond the window is the owning kind's business.
// (`RollingSum` and `SmaWithPeriod` are the two others of the family.)
namespace zk {

// The last N numbers.
struct PeriodWindow {
  RingWindow<double> window;
  std::size_t period;

  static Result<PeriodWindow, IndicatorError> create(std::size_t period);
};

// The lowest and highest of the values shown to it, for the kinds that scan
// their window at every step; it starts at +inf and -inf.
struct Extremes {
  double lowest = std::numeric_limits<double>::infinity();
  double highest = -std::numeric_limits<double>::infinity();

  void take(double low, double high) {
    if (low < lowest) lowest = low;
    if (high > highest) highest = high;
  }
  void take(double x) { take(x, x); }

  // The extremes of the numbers a window holds.
  template <class Window>
  static Extremes of(const Window& window) {
    Extremes e;
    window.for_each([&](double x) { e.take(x); });
    return e;
  }
};

// The last N whole candles.
struct CandleWindow {
  RingWindow<Candle> window;
  std::size_t period;

  static Result<CandleWindow, IndicatorError> create(std::size_t period);

  // Takes a candle the kind has validated; once the window is full, gives the
  // lowest low and the highest high it holds.
  std::optional<Extremes> push_extremes(const Candle& c) {
    window.push(c);
    if (!window.full()) return std::nullopt;
    Extremes e;
    window.for_each([&](const Candle& held) { e.take(held.low, held.high); });
    return e;
  }
};

// The last N numbers and room to sort a copy of them.
struct QuantileWindow {
  RingWindow<double> window;
  std::vector<double> scratch;
  std::size_t period;

  static Result<QuantileWindow, IndicatorError> create(std::size_t period);

  // The window copied into the scratch list and sorted ascending (see
  // sort_ascending); valid until the next call.
  std::span<const double> sorted();
};

// A value that does not exist yet, the last N numbers, and an accumulator
// starting at 0.
struct ValueWindow {
  std::optional<double> value;
  RingWindow<double> window;
  std::size_t period;
  double accumulator = 0.0;

  static Result<ValueWindow, IndicatorError> create(std::size_t period);

  // The seeding of the kinds whose value starts as the mean of their first N
  // inputs (`Smma`, `McGinleyDynamic`): the window takes x and the
  // accumulator becomes x + accumulator; the N-th input makes their quotient
  // by N the value, which is given. None before.
  std::optional<double> seed_mean(double x);
};

// Takes the step's close into a window of closes (a plain one, or one kept
// sorted or ranged as it slides): false while the window is not yet full, and
// false for a close that is not finite, which is refused and leaves the window
// as it was.
template <class Window>
bool take_close(Window& window, const BarContext& ctx) {
  auto x = finite_close(ctx);
  if (!x) return false;
  window.push(*x);
  return window.full();
}

// Sorts ascending by the IEEE total order (-0 before +0), which any sort
// algorithm turns into the same list.
void sort_ascending(std::span<double> values);

// The window quantile of a list sorted ascending: pos = (n - 1) * p,
// i = floor(pos); the last value when i >= n - 1, else
// q[i] + (q[i + 1] - q[i]) * (pos - i), a product and a sum rounded on their
// own. `sorted` is not empty and p lies in [0, 1].
double window_quantile(std::span<const double> sorted, double p);

// Where the window quantile at p of n sorted values (n >= 1) reads the list,
// worked out once, for a kind whose window length and p are fixed: reading it
// then costs one product and one sum, with the bits window_quantile gives.
class QuantilePlace {
 public:
  QuantilePlace(std::size_t n, double p) {
    const double pos = (static_cast<double>(n) - 1.0) * p;
    const double floor_pos = std::floor(pos);
    if (!(floor_pos < static_cast<double>(n - 1))) {
      index_ = n - 1;
      last_ = true;
      return;
    }
    // A p below 0 is outside the contract; it reads from the first value rather
    // than converting a negative position.
    index_ = floor_pos > 0.0 ? static_cast<std::size_t>(floor_pos) : 0;
    fraction_ = pos - static_cast<double>(index_);
  }

  // The quantile of the list whose i-th value is at(i).
  template <class At>
  double read(At&& at) const {
    return read(at, [&at](std::size_t i) { return std::pair<double, double>(at(i), at(i + 1)); });
  }
  // The same, for a list that reads a value and the next one together more
  // cheaply than apart: at_and_next(i) gives at(i) and at(i + 1).
  template <class At, class AtAndNext>
  double read(At&& at, AtAndNext&& at_and_next) const {
    if (last_) return at(index_);
    const auto [low, high] = at_and_next(index_);
    return low + (high - low) * fraction_;
  }
  // The quantile of a list sorted ascending, read as sorted[i].
  template <class List>
  double of(const List& sorted) const {
    return read([&sorted](std::size_t i) { return sorted[i]; });
  }
  // The quantile of a list that reads its i-th value as list.at(i), and that
  // value and the next one together as list.at_and_next(i).
  template <class List>
  double of_pairs(const List& list) const {
    return read([&list](std::size_t i) { return list.at(i); }, [&list](std::size_t i) { return list.at_and_next(i); });
  }
  // The first entry of the sorted list read; the next one is read too, if
  // there is one.
  std::size_t index() const { return index_; }

 private:
  std::size_t index_ = 0;
  double fraction_ = 0.0;
  bool last_ = false;  // the last value, taken as it is
};

// The same quantile of n sorted values that are read one at a time, q[i] as
// at(i), for lists that are not laid out whole: it reads at most two of them.
template <class At>
double window_quantile_of(std::size_t n, double p, At&& at) {
  return QuantilePlace(n, p).read(at);
}

}  // namespace zk
