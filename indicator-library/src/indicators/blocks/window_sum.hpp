#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace zk {

// The running sum of the values in a sliding window, kept by adding each value
// that enters and subtracting each value that leaves, in the order the owning
// kind states.
//
// Adding and subtracting leaves a rounding residue: after 0.1 and 0.2 have left
// a window, the sum of the zeros that remain is 5.55e-17, not 0, and every test
// of the sum against zero then goes the wrong way. So the sum also counts the
// non-zero values it holds, and reads exactly 0 whenever that count is 0. Any
// other reading is the running sum unchanged: the residue of a window that
// holds a non-zero value stays until the owner recomputes the sum exactly.
//
// Every window sum of the library is one of these; its owner keeps the window
// itself and, when its rules say so, recomputes the sum from it.
class WindowSum {
 public:
  // sum = x + sum
  void add(double x) {
    sum_ = x + sum_;
    nonzero_ += counted(x);
  }
  // sum = sum - x, for a value `x` that was added before and now leaves.
  void remove(double x) {
    sum_ = sum_ - x;
    nonzero_ -= counted(x);
  }

  // Recomputes the sum exactly: from -0.0, adding the window's values from the
  // oldest to the newest. `window` has for_each (a RingWindow); `value_of`
  // maps an item to the value it contributes.
  template <class Window, class Project = std::identity>
  void recompute(const Window& window, Project value_of = {}) {
    double s = -0.0;
    std::size_t nonzero = 0;
    window.for_each([&](const auto& item) {
      const double x = std::invoke(value_of, item);
      s = s + x;
      nonzero += counted(x);
    });
    sum_ = s;
    nonzero_ = nonzero;
  }

  // The sum: exactly 0 over a window of zeros, else the running sum.
  double value() const { return nonzero_ == 0 && sum_ != 0.0 ? 0.0 : sum_; }
  // Whether every value in the window is zero (of either sign).
  bool all_zero() const { return nonzero_ == 0; }
  // How many values in the window are not zero.
  std::size_t nonzero() const { return nonzero_; }

 private:
  // 1 for a value that is not zero (a NaN included), 0 for a zero of either
  // sign: its bits without the sign are 0 only for a zero. The count takes no
  // branch, which a window of gains and losses (half of them zero) would
  // mispredict, and is worked on the bits, where a comparison of doubles
  // takes two flags and their merge on the way of every add.
  static std::size_t counted(double x) { return (std::bit_cast<std::uint64_t>(x) << 1) != 0; }

  double sum_ = 0.0;
  std::size_t nonzero_ = 0;
};

}  // namespace zk
