/*
 * Keeps the previous candle's high and low, pushes each two-bar range into a rolling window of
 * moments, and once the window is full derives the offset d from its mean and sample standard
 * deviation. A TrailingRun holds the direction and stop, while extreme_ tracks the current run's
 * highest high (long) or lowest low (short). The first valid candle only seeds previous_, so
 * outputs begin one candle after the window first fills.
 */
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "blocks/rolling_moments.hpp"
#include "blocks/trailing_run.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Kase's DevStop: the run's extreme offset by D, the mean plus a multiple of
// the sample standard deviation of the last N two-bar ranges
// max(h, ph) - min(l, pl). A flip starts the new run from this candle's high
// or low.
class KaseDevStop {
 public:
  static constexpr auto kOutputs = TrailingRun::kOutputs;

  static Result<KaseDevStop, IndicatorError> create(std::size_t period, double multiplier) {
    // A sample standard deviation needs at least two ranges.
    if (period < 2) return IndicatorError::invalid_period("Kase DevStop period must be >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto ranges = RollingMoments::create(period);
    if (!ranges) return ranges.error();
    return KaseDevStop(std::move(*ranges), multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    // Stores this candle for the next call and yields the prior one; on the first valid candle
    // there is none.
    const auto previous = std::exchange(previous_, Bar{c.high, c.low});
    if (!previous) return std::nullopt;
    ranges_.push(std::max(c.high, previous->high) - std::min(c.low, previous->low));
    if (!ranges_.full()) return std::nullopt;
    // With mean 2, sample variance 1 and multiplier 2, d = 2 + 2 * 1 = 4.
    const double d = ranges_.mean() + multiplier_ * std::sqrt(ranges_.sample_variance());
    if (!run_.started()) {
      extreme_ = c.high;
      // The first value always starts long, d below this candle's high.
      run_.start(1.0, c.high - d);
    } else {
      // The extreme is widened before advance so the candidate stops reflect this candle.
      extreme_ = run_.direction > 0.0 ? std::max(extreme_, c.high) : std::min(extreme_, c.low);
      if (run_.advance(c.close, extreme_ - d, extreme_ + d, c.high - d, c.low + d)) {
        // On a true return, the extreme restarts from this candle's high or low, matching the flip
        // levels passed above.
        extreme_ = run_.direction > 0.0 ? c.high : c.low;
      }
    }
    return run_.stop;
  }
  std::size_t warmup_period() const { return ranges_.period() + 1; }
  void write_outputs(std::span<double, 2> out) const { run_.write_outputs(out); }

 private:
  struct Bar {
    double high;
    double low;
  };

  KaseDevStop(RollingMoments ranges, double multiplier) : ranges_(std::move(ranges)), multiplier_(multiplier) {}

  std::optional<Bar> previous_;
  RollingMoments ranges_;
  double multiplier_;
  TrailingRun run_;
  double extreme_ = 0.0;
};

}  // namespace

FactoryResult build_KaseDevStop(const Params& p) { return build_with<Usize, F64>(p, &KaseDevStop::create); }

}  // namespace zk
