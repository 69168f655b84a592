#include <algorithm>
#include <array>
#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Buying pressure (close over the true low) against the true range over three
// windows, weighted 4, 2 and 1 by position whatever their lengths, on a 0 to
// 100 scale. The three windows share one ring of the last m + 1 pairs (m the
// longest length); each keeps its own running sums. A window without range
// counts at the middle of its weight.
//
// The running sums read exactly 0 once only zeros are left in their window:
// after movement, a flat stretch would otherwise divide one rounding residue
// by another and give anything from -100 to 100 instead of 50.
class UltimateOscillator {
 public:
  static Result<UltimateOscillator, IndicatorError> create(std::size_t a, std::size_t b, std::size_t c) {
    if (a == 0 || b == 0 || c == 0) return IndicatorError::zero_period();
    if (a > MAX_PERIOD || b > MAX_PERIOD || c > MAX_PERIOD) return IndicatorError::period_too_long();
    return UltimateOscillator({a, b, c});
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& candle = ctx.candle;
    if (validate_candle(candle)) return std::nullopt;
    if (!previous_close_) {
      previous_close_ = candle.close;
      return std::nullopt;
    }
    const double pc = *previous_close_;
    previous_close_ = candle.close;
    const double true_low = std::min(candle.low, pc);
    const double true_high = std::max(candle.high, pc);
    const Pair pair{candle.close - true_low, true_high - true_low};
    pairs_.push(pair);
    for (Sums& s : sums_) {
      s.pressure.add(pair.first);
      s.range.add(pair.second);
    }
    for (std::size_t k = 0; k < 3; ++k) {
      if (pairs_.size() > lengths_[k]) {
        const Pair& left = pairs_.back(lengths_[k]);
        sums_[k].pressure.remove(left.first);
        sums_[k].range.remove(left.second);
      }
    }
    if (pairs_.size() < pairs_.capacity() - 1) return std::nullopt;
    constexpr double kWeights[3] = {4.0, 2.0, 1.0};
    double t[3];
    for (std::size_t k = 0; k < 3; ++k) {
      const double range = sums_[k].range.value();
      t[k] = range == 0.0 ? kWeights[k] * 0.5 : (sums_[k].pressure.value() / range) * kWeights[k];
    }
    return (((t[0] + t[1]) + t[2]) * 100.0) / 7.0;
  }
  std::size_t warmup_period() const { return pairs_.capacity(); }

 private:
  using Pair = std::pair<double, double>;  // buying pressure, true range
  struct Sums {
    WindowSum pressure;
    WindowSum range;
  };

  explicit UltimateOscillator(std::array<std::size_t, 3> lengths)
      : pairs_(std::max({lengths[0], lengths[1], lengths[2]}) + 1), lengths_(lengths) {}

  std::optional<double> previous_close_;
  // The last m + 1 pairs: the one that has just left the longest window is
  // still there to be subtracted.
  RingWindow<Pair> pairs_;
  std::array<std::size_t, 3> lengths_;
  std::array<Sums, 3> sums_{};
};

}  // namespace

FactoryResult build_UltimateOscillator(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &UltimateOscillator::create);
}

}  // namespace zk
