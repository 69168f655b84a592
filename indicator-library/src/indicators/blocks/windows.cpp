/*
 * Builds the shared window states and defines their out-of-line steps. Each create rejects a bad
 * period through check_period before any storage is made. The sorted copy reuses one scratch list,
 * and the quantile reading is delegated to QuantilePlace.
 */
#include "blocks/windows.hpp"

#include <algorithm>
#include <cmath>
#include <compare>

#include "blocks/rolling_sum.hpp"

namespace zk {

Result<PeriodWindow, IndicatorError> PeriodWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return PeriodWindow{RingWindow<double>(period), period};
}

Result<CandleWindow, IndicatorError> CandleWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return CandleWindow{RingWindow<Candle>(period), period};
}

Result<QuantileWindow, IndicatorError> QuantileWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  RingWindow<double> window(period);
  std::vector<double> scratch;
  // The window never holds more than period values, so push_back in sorted never reallocates.
  scratch.reserve(period);
  return QuantileWindow{std::move(window), std::move(scratch), period};
}

std::span<const double> QuantileWindow::sorted() {
  scratch.clear();
  window.for_each([&](double x) { scratch.push_back(x); });
  sort_ascending(scratch);
  return scratch;
}

Result<ValueWindow, IndicatorError> ValueWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return ValueWindow{std::nullopt, RingWindow<double>(period), period, 0.0};
}

std::optional<double> ValueWindow::seed_mean(double x) {
  window.push(x);
  accumulator = x + accumulator;
  if (!window.full()) return std::nullopt;
  // Reached only once the window is full, so dividing by period equals dividing by the count
  // taken; for example, inputs 2, 4 and 6 with period 3 give 12 / 3 = 4.
  value = accumulator / static_cast<double>(period);
  return value;
}

Result<RollingSum, IndicatorError> RollingSum::create(std::size_t n) {
  if (auto e = check_period(n)) return *e;
  return RollingSum(n, n);
}

void sort_ascending(std::span<double> values) {
  // strong_order also ranks NaNs by their bits, so the comparator stays a strict weak order that
  // std::sort requires, where a plain < with NaN would not.
  std::sort(values.begin(), values.end(), [](double a, double b) { return std::strong_order(a, b) < 0; });
}

double window_quantile(std::span<const double> sorted, double p) {
  // For example, n = 5 and p = 0.3 give pos 1.2 and i = 1, which reads q[1] + (q[2] - q[1]) * 0.2.
  return window_quantile_of(sorted.size(), p, [&](std::size_t i) { return sorted[i]; });
}

}  // namespace zk
