#pragma once

#include <array>
#include <cstddef>

namespace zk {

// The last N values of a series (numbers, or whole candles), newest first:
// index k is the value k steps back. Fixed storage inside the record; a push
// beyond N forgets the oldest.
template <std::size_t N, class T = double>
class RecentValues {
 public:
  void push(const T& x) {
    head_ = head_ == 0 ? N - 1 : head_ - 1;
    values_[head_] = x;
    if (count_ < N) ++count_;
  }

  std::size_t size() const { return count_; }
  bool full() const { return count_ == N; }

  // The value k steps back (k < size()).
  const T& operator[](std::size_t k) const {
    std::size_t j = head_ + k;
    if (j >= N) j -= N;
    return values_[j];
  }

 private:
  std::array<T, N> values_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace zk
