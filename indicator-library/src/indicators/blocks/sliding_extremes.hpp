#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "blocks/windows.hpp"

namespace zk {

// The lowest and the highest of the last N numbers pushed, kept in two
// monotonic queues so a step costs O(1) amortised instead of a scan. Each
// queue keeps the oldest of equal candidates in front, so the extremes are
// the very values (the same bits, -0 or +0 included) that a scan of the window
// from the oldest value with strict comparisons (Extremes) finds. For
// `RollingMinMaxScaler`; any kind that scans a window of numbers for its
// extremes at every step can use it instead.
//
// Values are taken as given; the owning kind checks N and refuses non-finite
// values. Storage for N entries per queue is reserved at construction.
class SlidingExtremes {
 public:
  explicit SlidingExtremes(std::size_t period) : lows_(period), highs_(period), period_(period) {}

  void push(double x) {
    ++pushes_;
    lows_.take(x, pushes_, period_, [](double held, double v) { return held > v; });
    highs_.take(x, pushes_, period_, [](double held, double v) { return held < v; });
  }

  bool full() const { return pushes_ >= period_; }
  std::size_t period() const { return period_; }
  // The extremes of the values held (at least one push made).
  Extremes extremes() const {
    Extremes e;
    e.lowest = lows_.front();
    e.highest = highs_.front();
    return e;
  }

 private:
  // A queue of (push number, value) in a ring of N slots: values run from the
  // front in the queue's order, and a value leaves from the back as soon as
  // a newer value beats it, or from the front once it is N pushes old.
  class Queue {
   public:
    explicit Queue(std::size_t period) : slots_(period) {}

    template <class Beaten>
    void take(double x, std::uint64_t push, std::size_t period, Beaten beaten) {
      while (size_ > 0 && beaten(at(size_ - 1).value, x)) --size_;
      if (size_ > 0 && at(0).push + period <= push) {
        head_ = next(head_);
        --size_;
      }
      // The newest entry always joins, so the queue never holds more than N.
      slots_[(head_ + size_) % slots_.size()] = {push, x};
      ++size_;
    }
    double front() const { return at(0).value; }

   private:
    struct Entry {
      std::uint64_t push;
      double value;
    };
    const Entry& at(std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    std::size_t next(std::size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }

    std::vector<Entry> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
  };

  Queue lows_;
  Queue highs_;
  std::size_t period_;
  std::uint64_t pushes_ = 0;
};

}  // namespace zk
