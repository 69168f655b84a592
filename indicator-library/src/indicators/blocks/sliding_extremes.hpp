#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/windows.hpp"

namespace zk {

// The highest of one series and the lowest of another over the last N steps
// (a candle's highs and lows, or one series given twice), for the kinds that
// would otherwise scan their whole window at every step: the stochastics,
// `WilliamsR`, `Smi` and `StochasticCci`.
//
// Each side is a monotonic queue of (value, step): a new value first removes
// the values it equals or beats from the back, so the front is always the
// extreme of the window, and each value enters and leaves once (constant time
// on average). A tie goes to the newest value, which only shows in the sign
// of a zero. A NaN never enters a queue, as a scan never takes one for an
// extreme; a side with nothing in its window reads -inf (highest) or +inf
// (lowest), like an empty scan.
//
// The owning kind checks N before it makes the queues; storage for N entries
// a side is made at once.
class SlidingExtremes {
 public:
  explicit SlidingExtremes(std::size_t period) : highs_(period), lows_(period), period_(period) {}

  void push(double upper, double lower) {
    const std::uint64_t step = steps_++;
    if (step >= period_) {
      const std::uint64_t first_held = step - period_ + 1;
      highs_.drop_before(first_held);
      lows_.drop_before(first_held);
    }
    if (!std::isnan(upper)) {
      while (!highs_.empty() && highs_.back().value <= upper) highs_.pop_back();
      highs_.push_back({upper, step});
    }
    if (!std::isnan(lower)) {
      while (!lows_.empty() && lows_.back().value >= lower) lows_.pop_back();
      lows_.push_back({lower, step});
    }
  }

  // push, then the window's extremes once it is whole.
  std::optional<Extremes> push_extremes(double upper, double lower) {
    push(upper, lower);
    if (!full()) return std::nullopt;
    return extremes();
  }

  // Whether N steps have been pushed, so the window is whole.
  bool full() const { return steps_ >= period_; }
  std::size_t period() const { return period_; }

  Extremes extremes() const {
    Extremes e;
    if (!lows_.empty()) e.lowest = lows_.front().value;
    if (!highs_.empty()) e.highest = highs_.front().value;
    return e;
  }

 private:
  struct Entry {
    double value;
    std::uint64_t step;
  };

  // At most N entries in a ring; the steps held run from the front's to the
  // newest, so at most N of them are inside the window.
  class Queue {
   public:
    explicit Queue(std::size_t capacity) : entries_(capacity) {}

    bool empty() const { return size_ == 0; }
    const Entry& front() const { return entries_[head_]; }
    const Entry& back() const { return entries_[slot(size_ - 1)]; }
    void pop_back() { --size_; }
    void push_back(const Entry& e) { entries_[slot(size_++)] = e; }
    void drop_before(std::uint64_t step) {
      while (size_ > 0 && entries_[head_].step < step) {
        head_ = slot(1);
        --size_;
      }
    }

   private:
    std::size_t slot(std::size_t k) const {
      const std::size_t j = head_ + k;
      return j >= entries_.size() ? j - entries_.size() : j;
    }

    std::vector<Entry> entries_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
  };

  Queue highs_;
  Queue lows_;
  std::size_t period_;
  std::uint64_t steps_ = 0;
};

}  // namespace zk
