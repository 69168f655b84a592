#include <cmath>
#include <cstddef>

#include "blocks/midpoint.hpp"
#include "blocks/sorted_window.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

// The median m of the sorted closes is their middle value, or the midpoint of
// their two middle values. The distances |q_i - m| fall from the lowest close
// to the median and rise from there to the highest, so the middle ones are
// picked from the two runs without sorting the distances. The closes below
// the middle index lie at or below m and the others at or above it (the
// midpoint of two neighbours never rounds outside them).
double median_absolute_deviation(const SortedWindow& closes) {
  const auto q = closes.entries();
  const std::size_t n = q.size();
  const double m = sorted_median(q);
  const auto distance = [m](double x) { return std::fabs(x - m); };
  const DistanceRuns runs(q, n / 2, distance);
  if (n % 2 == 1) return runs.at(n / 2);
  const auto [lower, upper] = runs.at_and_next(n / 2 - 1);
  return price_midpoint(lower, upper);
}

}  // namespace

// The median of the distances of the last N closes from their median, with
// no consistency factor.
FactoryResult build_MedianAbsoluteDeviation(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<SortedWindow, &SortedWindow::push, &median_absolute_deviation>::from(
        SortedWindow::create(period));
  });
}

}  // namespace zk
