#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "blocks/midpoint.hpp"
#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The last N numbers, held both in arrival order and as a list kept sorted
// ascending by the IEEE total order (-0 before +0), the same list that
// sorting a copy of the window with sort_ascending gives. A push moves only
// the entries between the slot of the value that leaves and the slot of the
// one that enters, so the window quantiles, medians and ranks of the order
// statistics kinds cost no sort per step.
//
// Values are taken as given (the owning kind refuses non-finite ones); the
// order is total, so equal entries are the same bits and it never matters
// which of them leaves.
class SortedWindow {
 public:
  // Checks N (zero, then the MAX_PERIOD bound) and reserves both lists.
  static Result<SortedWindow, IndicatorError> create(std::size_t period);

  // A copy keeps the full reservation, so it never allocates later either.
  SortedWindow(const SortedWindow& other) : window_(other.window_), behind_(other.behind_) {
    sorted_.reserve(other.period());
    sorted_ = other.sorted_;
  }
  SortedWindow& operator=(const SortedWindow& other) {
    if (this != &other) {
      SortedWindow copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  SortedWindow(SortedWindow&&) noexcept = default;
  SortedWindow& operator=(SortedWindow&&) noexcept = default;

  // Takes x into the window; the sorted list follows unless it was let fall
  // behind.
  void push(double x);
  // Stops keeping the sorted list until `catch_up`, for a kind that reads its
  // order statistics on only some of its steps: pushes in between cost what a
  // plain window's do.
  void fall_behind() { behind_ = true; }
  // The sorted list, sorted afresh from the window if it fell behind; later
  // pushes keep it again.
  std::span<const double> catch_up();

  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }
  const RingWindow<double>& window() const { return window_; }
  // The values held, ascending (the list not let fall behind).
  std::span<const double> sorted() const { return sorted_; }

 private:
  explicit SortedWindow(std::size_t period) : window_(period) { sorted_.reserve(period); }

  RingWindow<double> window_;
  std::vector<double> sorted_;
  bool behind_ = false;
};

// The median of a list sorted ascending (not empty): its middle value, or the
// midpoint of its two middle values.
inline double sorted_median(std::span<const double> q) {
  const std::size_t n = q.size();
  return n % 2 == 1 ? q[n / 2] : price_midpoint(q[n / 2 - 1], q[n / 2]);
}

// The k-th smallest (from 0) of the distances d(q_i) of a list q sorted
// ascending, where d does not rise from q[0] to q[split - 1] and does not fall
// from q[split] on (the distances from a centre that lies between
// q[split - 1] and q[split]): the two runs are merged by bisection, so the
// cost grows with log n rather than with k. The distances are numbers that
// compare as they sort (no NaN, no -0), which makes the value found the one
// that sorting all the distances puts at k. k < q.size().
template <class Distance>
double kth_distance(std::span<const double> q, std::size_t split, std::size_t k, Distance d) {
  // below(j): the j-th smallest of the lower run, above(j) of the upper one.
  const auto below = [&](std::size_t j) { return d(q[split - 1 - j]); };
  const auto above = [&](std::size_t j) { return d(q[split + j]); };
  const std::size_t lower_size = split;
  const std::size_t upper_size = q.size() - split;
  // t is how many of the k + 1 smallest come from the lower run.
  std::size_t lo = k + 1 > upper_size ? k + 1 - upper_size : 0;
  std::size_t hi = k + 1 < lower_size ? k + 1 : lower_size;
  while (lo < hi) {
    const std::size_t t = lo + (hi - lo) / 2;
    if (below(t) < above(k - t)) lo = t + 1;
    else hi = t;
  }
  if (lo == 0) return above(k);
  if (lo == k + 1) return below(k);
  const double a = below(lo - 1);
  const double b = above(k - lo);
  return a < b ? b : a;
}

}  // namespace zk
