#pragma once

#include <cstddef>
#include <optional>

#include "bar_context.hpp"
#include "blocks/candle_terms.hpp"
#include "blocks/recent_values.hpp"
#include "validation.hpp"

namespace zk {

// A bar judged by its range against the mean range of the five valid bars
// before it (never including itself): `Beyond(range, mean)` says whether the
// range stands out the way the kind looks for. A bar that does and is at least
// half body gives +1 when it closes above its open and -1 otherwise, so a flat
// bar reads bearish. The first five bars only fill the ring; the warm-up
// reports the ring's length, one short of the first value.
template <class Beyond>
class RangeLine {
  static constexpr std::size_t kBars = 5;

 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& bar = ctx.candle;
    if (validate_candle(bar)) return std::nullopt;
    const double range = candle_range(bar);
    if (!ranges_.full()) {
      ranges_.push(range);
      return std::nullopt;
    }
    // Re-added oldest first on every bar: a running sum would round apart.
    double sum = 0.0;
    for (std::size_t k = kBars; k-- > 0;) sum += ranges_[k];
    const double mean = sum / static_cast<double>(kBars);
    ranges_.push(range);
    if (!(Beyond{}(range, mean) && candle_body(bar) >= 0.5 * range)) return 0.0;
    return bar.close > bar.open ? 1.0 : -1.0;
  }
  std::size_t warmup_period() const { return kBars; }

 private:
  RecentValues<kBars> ranges_;
};

}  // namespace zk
