#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace zk {

// The highest and the lowest of the last N values of a series, for the kinds
// that read their window's extremes at every step (`StochRsi`, `Stc`). It gives
// what a scan of the window from the oldest value gives, taking a value only
// when it is strictly beyond the extreme so far, at a constant cost per push
// instead of N:
// - among equal extremes the oldest one is given (which matters only for the
//   sign of a zero);
// - a NaN takes part in neither extreme; a window of NaNs reads -inf as its
//   highest and +inf as its lowest.
//
// Each extreme is a queue of window slots whose values fall (or rise) strictly
// from the front; a value that can never again be an extreme leaves the back
// as soon as a greater (or smaller) one arrives, and the front leaves when its
// slot is overwritten. The owner checks N before it makes one; storage for
// the window and both queues is reserved at once.
class SlidingExtremes {
 public:
  explicit SlidingExtremes(std::size_t period) : values_(period), highs_(period), lows_(period) {}

  void push(double x) {
    std::uint32_t slot;
    if (held_ < values_.size()) {
      slot = static_cast<std::uint32_t>(held_++);
    } else {
      slot = static_cast<std::uint32_t>(oldest_);
      highs_.drop_front_if(slot);
      lows_.drop_front_if(slot);
      if (++oldest_ == values_.size()) oldest_ = 0;
    }
    values_[slot] = x;
    if (x != x) return;
    while (!highs_.empty() && values_[highs_.back()] < x) highs_.pop_back();
    highs_.push_back(slot);
    while (!lows_.empty() && values_[lows_.back()] > x) lows_.pop_back();
    lows_.push_back(slot);
  }

  bool full() const { return held_ == values_.size(); }
  std::size_t period() const { return values_.size(); }

  double highest() const {
    return highs_.empty() ? -std::numeric_limits<double>::infinity() : values_[highs_.front()];
  }
  double lowest() const {
    return lows_.empty() ? std::numeric_limits<double>::infinity() : values_[lows_.front()];
  }

 private:
  // A double-ended queue of at most N slot numbers in a fixed ring. Window
  // lengths are bounded far below 2^32, so a slot fits 32 bits.
  class SlotQueue {
   public:
    explicit SlotQueue(std::size_t capacity) : slots_(capacity) {}

    bool empty() const { return size_ == 0; }
    std::uint32_t front() const { return slots_[head_]; }
    std::uint32_t back() const { return slots_[at(size_ - 1)]; }
    void push_back(std::uint32_t s) {
      slots_[at(size_)] = s;
      ++size_;
    }
    void pop_back() { --size_; }
    // The slot about to be overwritten is the oldest in the window, so if the
    // queue holds it, it is at the front.
    void drop_front_if(std::uint32_t s) {
      if (size_ == 0 || slots_[head_] != s) return;
      if (++head_ == slots_.size()) head_ = 0;
      --size_;
    }

   private:
    std::size_t at(std::size_t i) const {
      const std::size_t j = head_ + i;
      return j >= slots_.size() ? j - slots_.size() : j;
    }

    std::vector<std::uint32_t> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
  };

  std::vector<double> values_;  // a ring once full; values_[oldest_] is the oldest
  std::size_t held_ = 0;
  std::size_t oldest_ = 0;
  SlotQueue highs_;
  SlotQueue lows_;
};

}  // namespace zk
