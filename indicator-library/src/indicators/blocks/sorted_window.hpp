#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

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
  SortedWindow(const SortedWindow& other) : window_(other.window_) {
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

  void push(double x);

  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }
  const RingWindow<double>& window() const { return window_; }
  // The values held, ascending.
  std::span<const double> sorted() const { return sorted_; }

 private:
  explicit SortedWindow(std::size_t period) : window_(period) { sorted_.reserve(period); }

  RingWindow<double> window_;
  std::vector<double> sorted_;
};

}  // namespace zk
