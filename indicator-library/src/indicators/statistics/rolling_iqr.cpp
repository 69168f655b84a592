#include "blocks/sorted_window.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

double interquartile_range(const SortedWindow& closes) {
  const auto q = closes.sorted();
  return window_quantile(q, 0.75) - window_quantile(q, 0.25);
}

}  // namespace

// The upper quartile of the last N closes less the lower one.
FactoryResult build_RollingIqr(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<SortedWindow, &SortedWindow::push, &interquartile_range>::from(SortedWindow::create(period));
  });
}

}  // namespace zk
