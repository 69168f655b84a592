#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The highest (or lowest) of the last N values and where it stands, for the
// kinds that read a window's extreme at every step: the rounded top and
// bottom, and the fractal pivots found at a fixed place in a window. A
// monotonic queue: each value enters and leaves it once, so a step costs
// constant time on average, and since it only compares, it finds exactly what
// a scan of the window finds. The owning kind checks N (at least 1) before it
// makes one; the storage for N entries is made at once, and left untouched
// until used, so a long window costs memory only as it fills.
namespace zk {

template <bool Highest>
class WindowExtreme {
 public:
  explicit WindowExtreme(std::size_t n) : entries_(std::make_unique_for_overwrite<Entry[]>(n)), n_(n) {}

  // Takes a value that is not NaN; the oldest value leaves a full window.
  void push(double x) {
    if (size_ > 0 && front().seq + n_ <= pushes_) pop_front();
    // Ties stay, so the front is the oldest of equal extremes.
    while (size_ > 0 && beyond(x, back().value)) --size_;
    entries_[slot(size_)] = Entry{x, pushes_};
    ++size_;
    ++pushes_;
  }

  bool full() const { return pushes_ >= n_; }
  // The extreme of the values held (at least one pushed).
  double value() const { return front().value; }
  // Where the oldest value at the extreme stands, 0 for the oldest held.
  std::size_t position() const { return static_cast<std::size_t>(front().seq - oldest_seq()); }
  // Whether the value at `position` is strictly beyond every other held: it
  // is the oldest at the extreme, and the greatest of the values after it
  // (the next entry of the queue) falls short of it.
  bool unique_at(std::size_t position) const {
    if (front().seq != oldest_seq() + position) return false;
    return size_ == 1 || beyond(front().value, entries_[slot(1)].value);
  }

 private:
  struct Entry {
    double value;
    std::uint64_t seq;
  };

  static bool beyond(double a, double b) { return Highest ? a > b : a < b; }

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

}  // namespace zk
