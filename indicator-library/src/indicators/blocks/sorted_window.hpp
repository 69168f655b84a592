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
  SortedWindow(const SortedWindow& other)
      : window_(other.window_), newest_(other.newest_), behind_(other.behind_) {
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
  void push(double x) {
    if (behind_) {
      window_.push(x);
      return;
    }
    push_sorted(x);
  }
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
  // Where the last push put its value in the sorted list (the list kept on
  // that push): ahead of the values with the same bits; valid until the next
  // push.
  std::size_t newest_slot() const { return newest_; }

 private:
  explicit SortedWindow(std::size_t period) : window_(period) { sorted_.reserve(period); }

  void push_sorted(double x);

  RingWindow<double> window_;
  std::vector<double> sorted_;
  std::size_t newest_ = 0;
  bool behind_ = false;
};

// The run of values equal, as doubles compare (-0 equal to +0), to q[at] in
// a list q sorted ascending that holds no NaN: q[first, end). It is walked
// out from `at` in doubling strides and then bisected, so a value without
// equals costs one comparison on each side and a run of r about 2 log r.
struct EqualRun {
  std::size_t first;
  std::size_t end;
};
EqualRun equal_run(std::span<const double> q, std::size_t at);

// The median of a list sorted ascending (not empty): its middle value, or the
// midpoint of its two middle values.
inline double sorted_median(std::span<const double> q) {
  const std::size_t n = q.size();
  return n % 2 == 1 ? q[n / 2] : price_midpoint(q[n / 2 - 1], q[n / 2]);
}

// The distances d(q_i) of a list q sorted ascending, where d does not rise
// from q[0] to q[split - 1] and does not fall from q[split] on (the distances
// from a centre that lies between q[split - 1] and q[split]), read as two runs
// that each ascend: the lower one walking down from q[split - 1], the upper
// one walking up from q[split]. The distances are numbers that compare as
// they sort (no NaN, no -0), so equal distances are the same bits and the
// values picked below are the ones that sorting all the distances puts there.
template <class Distance>
class DistanceRuns {
 public:
  DistanceRuns(std::span<const double> q, std::size_t split, Distance d) : q_(q), split_(split), d_(d) {}

  // The k-th smallest distance (from 0; k < q.size()). The two runs are
  // merged by bisection, so the cost grows with log n rather than with k.
  double kth(std::size_t k) const { return kth_taken(k, taken_below(k)); }

  // The k-th and the (k + 1)-th smallest (k + 1 < q.size()), from one
  // bisection: the next after the k + 1 smallest is the smaller of the next
  // distance of each run.
  std::pair<double, double> kth_and_next(std::size_t k) const {
    const std::size_t t = taken_below(k);
    const bool lower_left = t < split_;
    const bool upper_left = k + 1 - t < q_.size() - split_;
    double next = 0.0;
    if (lower_left && upper_left) {
      const double a = below(t);
      const double b = above(k + 1 - t);
      next = b < a ? b : a;
    } else {
      next = lower_left ? below(t) : above(k + 1 - t);
    }
    return {kth_taken(k, t), next};
  }

 private:
  // below(j): the j-th smallest of the lower run, above(j) of the upper one.
  double below(std::size_t j) const { return d_(q_[split_ - 1 - j]); }
  double above(std::size_t j) const { return d_(q_[split_ + j]); }

  // The k-th smallest, t of the k + 1 smallest coming from the lower run: the
  // larger of the last one taken from each.
  double kth_taken(std::size_t k, std::size_t t) const {
    if (t == 0) return above(k);
    if (t == k + 1) return below(k);
    const double a = below(t - 1);
    const double b = above(k - t);
    return a < b ? b : a;
  }

  // How many of the k + 1 smallest come from the lower run.
  std::size_t taken_below(std::size_t k) const {
    const std::size_t lower_size = split_;
    const std::size_t upper_size = q_.size() - split_;
    std::size_t lo = k + 1 > upper_size ? k + 1 - upper_size : 0;
    std::size_t hi = k + 1 < lower_size ? k + 1 : lower_size;
    while (lo < hi) {
      const std::size_t t = lo + (hi - lo) / 2;
      if (below(t) < above(k - t)) lo = t + 1;
      else hi = t;
    }
    return lo;
  }

  std::span<const double> q_;
  std::size_t split_;
  Distance d_;
};

// The k-th smallest (from 0) of the distances of q, as DistanceRuns reads
// them.
template <class Distance>
double kth_distance(std::span<const double> q, std::size_t split, std::size_t k, Distance d) {
  return DistanceRuns<Distance>(q, split, d).kth(k);
}

}  // namespace zk
