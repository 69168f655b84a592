#include <algorithm>

#include "blocks/sorted_window.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

// The closes below x and those equal to it (x among them, -0 equal to +0)
// are two runs of the sorted window, found by binary search; the equal ones
// count half.
double percentile_rank(const SortedWindow& closes, double x) {
  const auto q = closes.sorted();
  const auto low = std::lower_bound(q.begin(), q.end(), x);
  const auto high = std::upper_bound(low, q.end(), x);
  const double below = static_cast<double>(low - q.begin());
  const double equal = static_cast<double>(high - low);
  return ((equal * 0.5 + below) / static_cast<double>(q.size())) * 100.0;
}

}  // namespace

// Where the close stands among the last N closes, from 0 to 100.
FactoryResult build_RollingPercentileRank(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<SortedWindow, &SortedWindow::push, &percentile_rank>::from(SortedWindow::create(period));
  });
}

}  // namespace zk
