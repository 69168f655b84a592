#include "blocks/sorted_window.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace zk {
namespace {

// The IEEE total order as a signed integer order: a negative number's
// magnitude bits are flipped so that larger magnitudes come first, which puts
// -0 just before +0. Integer comparisons keep the search free of branches.
std::int64_t order_key(double x) {
  const auto bits = std::bit_cast<std::int64_t>(x);
  return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}

// The first index of `sorted` whose value does not come before x.
std::size_t lower_bound(const std::vector<double>& sorted, double x) {
  const std::int64_t key = order_key(x);
  const double* base = sorted.data();
  std::size_t n = sorted.size();
  while (n > 1) {
    const std::size_t half = n / 2;
    base = order_key(base[half - 1]) < key ? base + half : base;
    n -= half;
  }
  const auto at = static_cast<std::size_t>(base - sorted.data());
  return n == 1 && order_key(*base) < key ? at + 1 : at;
}

}  // namespace

Result<SortedWindow, IndicatorError> SortedWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return SortedWindow(period);
}

void SortedWindow::push(double x) {
  const std::size_t to = lower_bound(sorted_, x);
  const auto dropped = window_.push(x);
  if (!dropped) {
    sorted_.insert(sorted_.begin() + static_cast<std::ptrdiff_t>(to), x);  // within the reservation
    return;
  }
  const std::size_t from = lower_bound(sorted_, *dropped);
  double* q = sorted_.data();
  if (to <= from) {
    // x enters below the value that leaves: the entries between move up one.
    std::memmove(q + to + 1, q + to, (from - to) * sizeof(double));
    q[to] = x;
  } else {
    // x enters above it: the entries between move down one.
    std::memmove(q + from, q + from + 1, (to - 1 - from) * sizeof(double));
    q[to - 1] = x;
  }
}

}  // namespace zk
