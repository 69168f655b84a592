#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace zk {

// The most recent `capacity` items in arrival order: numbers, pairs or whole
// candles. Storage for every item is reserved when the window is made, so a
// push never allocates; a push into a full window drops the oldest item first.
// Index 0 is the oldest item held.
//
// Making a window is the only step that can fail (std::bad_alloc); the owning
// kind makes its parameter checks before it makes its windows.
template <class T>
class RingWindow {
 public:
  explicit RingWindow(std::size_t capacity) : capacity_(capacity) { items_.reserve(capacity); }

  // A copy keeps the full reservation, so a copied window never allocates
  // later either.
  RingWindow(const RingWindow& other) : capacity_(other.capacity_), head_(other.head_) {
    items_.reserve(capacity_);
    items_ = other.items_;
  }
  RingWindow& operator=(const RingWindow& other) {
    if (this != &other) {
      RingWindow copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  RingWindow(RingWindow&&) noexcept = default;
  RingWindow& operator=(RingWindow&&) noexcept = default;

  std::size_t capacity() const { return capacity_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  bool full() const { return items_.size() == capacity_; }

  // Appends `item` as the newest; gives the item dropped to make room, if any.
  std::optional<T> push(const T& item) {
    if (items_.size() < capacity_) {
      fill(item);
      return std::nullopt;
    }
    std::optional<T> dropped(std::move(items_[head_]));
    items_[head_] = item;
    if (++head_ == capacity_) head_ = 0;
    return dropped;
  }

  // The i-th item counted from the oldest (i < size()).
  const T& operator[](std::size_t i) const {
    std::size_t j = head_ + i;
    if (j >= items_.size()) j -= items_.size();
    return items_[j];
  }
  const T& oldest() const { return (*this)[0]; }
  const T& newest() const { return (*this)[items_.size() - 1]; }
  // The item `k` pushes before the newest (k < size()).
  const T& back(std::size_t k) const { return (*this)[items_.size() - 1 - k]; }

  // Changes every item held in place, in storage order (not arrival order):
  // for updates that each item takes alike.
  template <class F>
  void update_each(F&& f) {
    for (T& item : items_) f(item);
  }

  // The items held in storage order (not arrival order), and the slot of that
  // storage the next push writes: for a caller that keeps its own record of
  // each slot.
  std::span<const T> stored() const { return items_; }
  std::size_t next_slot() const { return items_.size() < capacity_ ? items_.size() : head_; }

  // Visits the items from the oldest to the newest.
  template <class F>
  void for_each(F&& f) const {
    for (std::size_t i = head_; i < items_.size(); ++i) f(items_[i]);
    for (std::size_t i = 0; i < head_; ++i) f(items_[i]);
  }

 private:
  // Appends while the window fills, into the room reserved for it. Kept out
  // of line: the growth a vector must allow for never happens here, and
  // inlined it would weigh on every push once the window is full.
  [[gnu::noinline, gnu::cold]] void fill(const T& item) { items_.push_back(item); }

  std::vector<T> items_;
  std::size_t capacity_;
  std::size_t head_ = 0;  // the oldest item once full
};

}  // namespace zk
