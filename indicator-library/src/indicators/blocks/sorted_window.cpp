#include "blocks/sorted_window.hpp"

#include <algorithm>
#include <compare>

namespace zk {
namespace {

bool before(double a, double b) { return std::strong_order(a, b) < 0; }

}  // namespace

Result<SortedWindow, IndicatorError> SortedWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return SortedWindow(period);
}

void SortedWindow::push(double x) {
  const auto to = std::lower_bound(sorted_.begin(), sorted_.end(), x, before);
  const auto dropped = window_.push(x);
  if (!dropped) {
    sorted_.insert(to, x);  // within the reservation: never allocates
    return;
  }
  const auto from = std::lower_bound(sorted_.begin(), sorted_.end(), *dropped, before);
  if (to <= from) {
    // x enters below the value that leaves: the entries between move up one.
    std::copy_backward(to, from, from + 1);
    *to = x;
  } else {
    // x enters above it: the entries between move down one.
    std::copy(from + 1, to, from);
    *(to - 1) = x;
  }
}

}  // namespace zk
