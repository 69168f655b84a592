#include <cmath>
#include <cstddef>

#include "blocks/midpoint.hpp"
#include "blocks/sorted_window.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

// The median m of the sorted closes is their middle value, or the midpoint of
// their two middle values. The distances |q_i - m| fall from
// the lowest close to the median and rise from there to the highest, so
// merging the two runs lists them in ascending order without sorting; only
// the merge up to the middle is walked. The closes below the middle index
// lie at or below m and the others at or above it (the midpoint of two
// neighbours never rounds outside them).
double median_absolute_deviation(const SortedWindow& closes) {
  const auto q = closes.sorted();
  const std::size_t n = q.size();
  const double m = n % 2 == 1 ? q[n / 2] : price_midpoint(q[n / 2 - 1], q[n / 2]);
  std::size_t below = n / 2;  // q[below - 1] is the next from the lower run
  std::size_t above = n / 2;  // q[above] is the next from the upper run
  double previous = 0.0;
  double current = 0.0;
  for (std::size_t k = 0; k <= n / 2; ++k) {
    previous = current;
    const bool take_lower = below > 0 && (above == n || std::fabs(q[below - 1] - m) <= std::fabs(q[above] - m));
    current = take_lower ? std::fabs(q[--below] - m) : std::fabs(q[above++] - m);
  }
  // current is the (n / 2)-th smallest distance counted from 0, previous the
  // one before it.
  return n % 2 == 1 ? current : price_midpoint(previous, current);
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
