#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "blocks/windows.hpp"

namespace zk {

// The lowest and the highest of the last N numbers pushed, kept in two
// monotonic queues of window slots so a step costs O(1) amortised instead of
// a scan. Each queue keeps the oldest of equal candidates in front, so the
// extremes are the very values (the same bits, -0 or +0 included) that a scan
// of the window from the oldest value with strict comparisons (Extremes)
// finds. For `RollingMinMaxScaler`; any kind that scans a window of numbers
// for its extremes at every step can use it instead.
//
// Values are taken as given; the owning kind checks N (at most MAX_PERIOD,
// so a slot number fits 32 bits) and refuses non-finite values. All storage
// is made at construction: the N values and two queues of N slot numbers.
class SlidingExtremes {
 public:
  explicit SlidingExtremes(std::size_t period) : values_(period), lows_(period), highs_(period) {}

  void push(double x) {
    const auto slot = static_cast<std::uint32_t>(next_);
    if (held_ == values_.size()) {
      // The value in this slot is the oldest and leaves now.
      lows_.expire(slot);
      highs_.expire(slot);
    } else {
      ++held_;
    }
    values_[slot] = x;
    next_ = next_ + 1 == values_.size() ? 0 : next_ + 1;
    lows_.take(slot, values_, [](double held, double v) { return held > v; });
    highs_.take(slot, values_, [](double held, double v) { return held < v; });
  }

  bool full() const { return held_ == values_.size(); }
  std::size_t period() const { return values_.size(); }
  // The extremes of the values held (at least one push made).
  Extremes extremes() const {
    Extremes e;
    e.lowest = values_[lows_.front()];
    e.highest = values_[highs_.front()];
    return e;
  }

 private:
  // Slots in a ring of N places, in push order from the front: a slot leaves
  // from the back as soon as a newer value beats its value, or from the front
  // when its value leaves the window.
  class Queue {
   public:
    explicit Queue(std::size_t period) : slots_(period) {}

    void expire(std::uint32_t slot) {
      if (size_ > 0 && slots_[head_] == slot) {
        head_ = wrap(head_ + 1);
        --size_;
      }
    }
    template <class Beaten>
    void take(std::uint32_t slot, const std::vector<double>& values, Beaten beaten) {
      const double x = values[slot];
      while (size_ > 0 && beaten(values[slots_[wrap(head_ + size_ - 1)]], x)) --size_;
      slots_[wrap(head_ + size_)] = slot;
      ++size_;
    }
    std::uint32_t front() const { return slots_[head_]; }

   private:
    std::size_t wrap(std::size_t i) const { return i >= slots_.size() ? i - slots_.size() : i; }

    std::vector<std::uint32_t> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
  };

  std::vector<double> values_;  // the window, a ring written at next_
  std::size_t next_ = 0;
  std::size_t held_ = 0;
  Queue lows_;
  Queue highs_;
};

}  // namespace zk
