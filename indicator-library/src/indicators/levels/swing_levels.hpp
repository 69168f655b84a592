#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "blocks/swing_tracker.hpp"
#include "levels/latest_levels.hpp"

// The frame of the Fibonacci kinds: price and time levels drawn from the
// latest swing pivots, recomputed on every valid bar once enough pivots are
// held.
namespace zk {

using PivotList = std::span<const SwingPivot>;

// `Levels` gives, as static members:
//   kMaxPivots   how many pivots its tracker keeps;
//   kNeeded      how many it needs for a value;
//   kWarmup      the warm-up it reports;
//   kMovesWithBar whether the levels depend on the current bar's number;
//   kOutputs     the names of its levels;
//   of(pivots, bar)  the levels from the held pivots (oldest first) at the
//                current bar's number.
//
// Once `kNeeded` pivots are held every valid bar gives the levels, whether or
// not it confirmed a pivot. Levels that read only the pivots can change only
// when a pivot is confirmed, and the list first reaches `kNeeded` on such a
// bar, so they are recomputed then and given again unchanged in between.
template <class Levels>
class SwingLevels : public LatestLevels<Levels::kOutputs.size()> {
 public:
  static constexpr auto kOutputs = Levels::kOutputs;

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const bool confirmed = tracker_.update(c.high, c.low);
    const PivotList pivots = tracker_.pivots();
    if (pivots.size() < Levels::kNeeded) return std::nullopt;
    if (Levels::kMovesWithBar || confirmed) return this->give(Levels::of(pivots, tracker_.bars() - 1));
    return this->latest()[0];
  }
  std::size_t warmup_period() const { return Levels::kWarmup; }

 private:
  SwingTracker<Levels::kMaxPivots> tracker_{kSwingDeviation};
};

// No parameters (any given are ignored), no checks.
template <class Levels>
FactoryResult build_swing_levels(const Params& p) {
  return p.finish(Result<SwingLevels<Levels>, IndicatorError>(SwingLevels<Levels>{}));
}

// The number of bars from an earlier bar to a later one, as a double.
inline double bars_between(std::uint64_t earlier, std::uint64_t later) { return static_cast<double>(later - earlier); }

// The retracement levels of the swing from `older` to `newer`, measured back
// from the newer price: the levels of `FibRetracement` and `AutoFib`.
inline constexpr std::array<std::string_view, 7> kRetracementOutputs{
    "level_0", "level_236", "level_382", "level_500", "level_618", "level_786", "level_1000"};

inline std::array<double, 7> retracement_levels(double older, double newer) {
  const double r = older - newer;
  return {0.0 * r + newer,   0.236 * r + newer, 0.382 * r + newer, 0.5 * r + newer,
          0.618 * r + newer, 0.786 * r + newer, newer + r};
}

}  // namespace zk
