#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

// The zigzag pivot follower and the relative equality test of the kinds that
// read swing pivots: the chart and harmonic patterns, and the Fibonacci
// levels. Each of those kinds embeds one tracker and feeds it the highs and
// lows of the candles it has validated.
namespace zk {

// The reversal fraction of every kind that follows swings.
inline constexpr double kSwingDeviation = 0.05;

// One confirmed swing: the leg's extreme price, +1 for a high or -1 for a
// low, and the number of the bar that made the extreme.
struct SwingPivot {
  double price;
  double kind;
  std::uint64_t bar;

  bool is_high() const { return kind > 0.0; }
};

// The leg in progress: +1 rising, -1 falling, and its extreme so far.
struct SwingLeg {
  double direction;
  double extreme;
  std::uint64_t extreme_bar;
};

// Follows the legs of a series of bars and keeps the latest `MaxPivots`
// confirmed pivots, oldest first. A leg is extended by a strictly higher high
// (lower low) and reversed by a low at or below (1 - deviation) times its
// extreme (a high at or above (1 + deviation) times it), which confirms that
// extreme as a pivot. Extending comes first, so a bar that extends the leg
// never reverses it; the first leg is taken as rising. Bars are numbered from
// 0 in the order fed.
template <std::size_t MaxPivots>
class SwingTracker {
  static_assert(MaxPivots > 0);

 public:
  explicit SwingTracker(double deviation) : deviation_(deviation) {}

  // Feeds one bar; true when it confirmed a pivot (at most one per bar).
  bool update(double high, double low) {
    const std::uint64_t b = bars_++;
    if (!leg_) {
      leg_ = SwingLeg{1.0, high, b};
      return false;
    }
    SwingLeg& leg = *leg_;
    if (leg.direction > 0.0) {
      if (high > leg.extreme) {
        leg.extreme = high;
        leg.extreme_bar = b;
        return false;
      }
      if (!(low <= (1.0 - deviation_) * leg.extreme)) return false;
      confirm(leg, 1.0);
      leg = SwingLeg{-1.0, low, b};
      return true;
    }
    if (low < leg.extreme) {
      leg.extreme = low;
      leg.extreme_bar = b;
      return false;
    }
    if (!(high >= (1.0 + deviation_) * leg.extreme)) return false;
    confirm(leg, -1.0);
    leg = SwingLeg{1.0, high, b};
    return true;
  }

  // The confirmed pivots, oldest first.
  std::span<const SwingPivot> pivots() const { return {pivots_.data(), count_}; }
  bool full() const { return count_ == MaxPivots; }
  const std::optional<SwingLeg>& leg() const { return leg_; }
  // The number of bars fed; the latest bar's number is one less.
  std::uint64_t bars() const { return bars_; }
  double deviation() const { return deviation_; }

 private:
  void confirm(const SwingLeg& leg, double kind) {
    if (count_ == MaxPivots) {
      std::copy(pivots_.begin() + 1, pivots_.end(), pivots_.begin());
      --count_;
    }
    pivots_[count_++] = SwingPivot{leg.extreme, kind, leg.extreme_bar};
  }

  std::optional<SwingLeg> leg_;
  std::array<SwingPivot, MaxPivots> pivots_{};
  std::size_t count_ = 0;
  double deviation_;
  std::uint64_t bars_ = 0;
};

// a and b are equal within the fraction t of the larger magnitude (at least
// the smallest normal double, so two zeros are equal); equality passes.
inline bool near_equal(double a, double b, double t) {
  const double m = std::max({std::fabs(a), std::fabs(b), std::numeric_limits<double>::min()});
  return std::fabs(a - b) <= t * m;
}

}  // namespace zk
