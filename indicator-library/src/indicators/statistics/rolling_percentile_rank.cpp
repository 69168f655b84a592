#include "blocks/sorted_window.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

// The closes below the newest close x and those equal to it (x among them,
// -0 equal to +0) are two runs of the sorted window; the equal ones count
// half. x was just pushed, so its run is found from the place the push gave
// it rather than searched for.
double percentile_rank(const SortedWindow& closes) {
  const auto q = closes.entries();
  const EqualRun equals = equal_run(q, closes.newest_slot());
  const double below = static_cast<double>(equals.first);
  const double equal = static_cast<double>(equals.end - equals.first);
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
