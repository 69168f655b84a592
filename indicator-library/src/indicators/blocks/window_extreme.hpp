#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "blocks/windows.hpp"

// The highest (or lowest) of the last N values and where it stands, for the
// kinds that would otherwise scan their window at every step. A monotonic
// queue: each value enters and leaves it once, so a step costs constant time
// on average, and since it only compares, it finds exactly what a scan of the
// window finds, the sign of a zero included. The owning kind checks N (at
// least 1) before it makes one; the storage for N entries is made at once and
// left untouched until used, so a long window costs memory only as it fills.
namespace zk {

// Which of equal extremes a window reports: the oldest, as a scan from the
// oldest value with strict comparisons finds it, or the newest, as one with
// non-strict comparisons does.
enum class TieGoesTo { Oldest, Newest };

template <bool Highest, TieGoesTo Tie = TieGoesTo::Oldest>
class WindowExtreme {
 public:
  explicit WindowExtreme(std::size_t n) : entries_(std::make_unique_for_overwrite<Entry[]>(n)), n_(n) {}

  // The oldest value leaves a full window. A NaN takes its place in the
  // window but never becomes the extreme, as a scan never takes one.
  void push(double x) {
    if (size_ > 0 && front().seq + n_ <= pushes_) pop_front();
    if (!std::isnan(x)) {
      while (size_ > 0 && evicts(x, back().value)) --size_;
      entries_[slot(size_)] = Entry{x, pushes_};
      ++size_;
    }
    ++pushes_;
  }

  bool full() const { return pushes_ >= n_; }
  std::size_t period() const { return n_; }
  // Whether the window holds nothing but NaNs (or nothing at all).
  bool empty() const { return size_ == 0; }
  // The extreme of the values held; -inf (highest) or +inf (lowest) when the
  // window is empty, where an empty scan starts.
  double value() const {
    if (size_ == 0) return Highest ? -INFINITY : INFINITY;
    return front().value;
  }
  // Where the extreme that `value` reports stands, 0 for the oldest value
  // held (the window not empty).
  std::size_t position() const { return static_cast<std::size_t>(front().seq - oldest_seq()); }
  // Whether the value at `position` is strictly beyond every other held: it
  // is the oldest at the extreme, and the greatest of the values after it
  // (the next entry of the queue) falls short of it.
  bool unique_at(std::size_t position) const
    requires(Tie == TieGoesTo::Oldest)
  {
    if (size_ == 0 || front().seq != oldest_seq() + position) return false;
    return size_ == 1 || beyond(front().value, entries_[slot(1)].value);
  }

 private:
  struct Entry {
    double value;
    std::uint64_t seq;
  };

  static bool beyond(double a, double b) { return Highest ? a > b : a < b; }
  // Whether a new value x drops a queued one: ties stay to keep the oldest in
  // front, or go to keep the newest.
  static bool evicts(double x, double held) {
    if constexpr (Tie == TieGoesTo::Oldest) return beyond(x, held);
    else return !beyond(held, x);
  }

  std::size_t slot(std::size_t i) const {
    std::size_t j = head_ + i;
    return j >= n_ ? j - n_ : j;
  }
  const Entry& front() const { return entries_[head_]; }
  const Entry& back() const { return entries_[slot(size_ - 1)]; }
  void pop_front() {
    head_ = slot(1);
    --size_;
  }
  std::uint64_t oldest_seq() const { return pushes_ > n_ ? pushes_ - n_ : 0; }

  std::unique_ptr<Entry[]> entries_;  // a ring of at most N queued entries from head_
  std::size_t n_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
  std::uint64_t pushes_ = 0;
};

// The highest of one series and the lowest of another over the last N steps
// (a candle's highs and lows, or one series given twice), as `Extremes`: what
// the window kinds that read a range would find by scanning.
template <TieGoesTo Tie = TieGoesTo::Oldest>
class WindowRange {
 public:
  explicit WindowRange(std::size_t n) : highs_(n), lows_(n) {}

  void push(double upper, double lower) {
    highs_.push(upper);
    lows_.push(lower);
  }
  void push(double x) { push(x, x); }

  // push, then the window's extremes once it is whole.
  std::optional<Extremes> push_extremes(double upper, double lower) {
    push(upper, lower);
    if (!full()) return std::nullopt;
    return extremes();
  }

  bool full() const { return highs_.full(); }
  std::size_t period() const { return highs_.period(); }
  Extremes extremes() const {
    Extremes e;
    e.lowest = lows_.value();
    e.highest = highs_.value();
    return e;
  }

 private:
  WindowExtreme<true, Tie> highs_;
  WindowExtreme<false, Tie> lows_;
};

}  // namespace zk
