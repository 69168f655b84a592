#include "blocks/sorted_window.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#include "blocks/windows.hpp"

namespace zk {
namespace {

// The IEEE total order as a signed integer order: a negative number's
// magnitude bits are flipped so that larger magnitudes come first, which puts
// -0 just before +0. Integer comparisons keep the search free of branches.
std::int64_t order_key(double x) {
  const auto bits = std::bit_cast<std::int64_t>(x);
  return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}

// The first index of `sorted` whose value does not come before x, and the
// same for y: the two searches run side by side, so neither waits on the
// other's steps.
std::pair<std::size_t, std::size_t> lower_bounds(const std::vector<double>& sorted, double x, double y) {
  const std::int64_t key_x = order_key(x);
  const std::int64_t key_y = order_key(y);
  const double* at_x = sorted.data();
  const double* at_y = sorted.data();
  std::size_t n = sorted.size();
  while (n > 1) {
    const std::size_t half = n / 2;
    at_x = order_key(at_x[half - 1]) < key_x ? at_x + half : at_x;
    at_y = order_key(at_y[half - 1]) < key_y ? at_y + half : at_y;
    n -= half;
  }
  auto x_index = static_cast<std::size_t>(at_x - sorted.data());
  auto y_index = static_cast<std::size_t>(at_y - sorted.data());
  if (n == 1) {
    x_index += static_cast<std::size_t>(order_key(*at_x) < key_x);
    y_index += static_cast<std::size_t>(order_key(*at_y) < key_y);
  }
  return {x_index, y_index};
}

}  // namespace

Result<SortedWindow, IndicatorError> SortedWindow::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return SortedWindow(period);
}

void SortedWindow::push_sorted(double x) {
  if (!window_.full()) {
    const std::size_t to = lower_bounds(sorted_, x, x).first;
    window_.push(x);
    sorted_.insert(sorted_.begin() + static_cast<std::ptrdiff_t>(to), x);  // within the reservation
    newest_ = to;
    return;
  }
  // x goes before every entry that it does not follow; the value that leaves
  // is taken from the first of its equals (equal entries are the same bits).
  const auto [to, from] = lower_bounds(sorted_, x, window_.oldest());
  window_.push(x);
  double* q = sorted_.data();
  if (to <= from) {
    // x enters below the value that leaves: the entries between move up one.
    std::memmove(q + to + 1, q + to, (from - to) * sizeof(double));
    q[to] = x;
    newest_ = to;
  } else {
    // x enters above it: the entries between move down one.
    std::memmove(q + from, q + from + 1, (to - 1 - from) * sizeof(double));
    q[to - 1] = x;
    newest_ = to - 1;
  }
}

EqualRun equal_run(std::span<const double> q, std::size_t at) {
  const double v = q[at];
  // Down: q[low] equals v; once a probe below differs, the first equal lies
  // in [bound, low].
  std::size_t low = at;
  std::size_t bound = 0;
  for (std::size_t stride = 1; stride <= low; stride *= 2) {
    if (q[low - stride] != v) {
      bound = low - stride + 1;
      break;
    }
    low -= stride;
  }
  while (bound < low) {
    const std::size_t mid = bound + (low - bound) / 2;
    if (q[mid] == v) low = mid;
    else bound = mid + 1;
  }
  // Up: q[high] equals v and q[end] does not (or end is the size).
  std::size_t high = at;
  std::size_t end = q.size();
  for (std::size_t stride = 1; high + stride < q.size(); stride *= 2) {
    if (q[high + stride] != v) {
      end = high + stride;
      break;
    }
    high += stride;
  }
  while (end - high > 1) {
    const std::size_t mid = high + (end - high) / 2;
    if (q[mid] == v) high = mid;
    else end = mid;
  }
  return {low, end};
}

std::span<const double> SortedWindow::catch_up() {
  if (behind_) {
    sorted_.clear();
    window_.for_each([this](double v) { sorted_.push_back(v); });  // within the reservation
    sort_ascending(sorted_);
    behind_ = false;
  }
  return sorted_;
}

}  // namespace zk
