#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "blocks/sorted_window.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"
#include "volatility/return_volatility.hpp"

namespace zk {
namespace {

// The sample standard deviation of the last W close-to-close log returns,
// placed among its own last L values: their minimum, median and maximum, and
// the share of them at or below it, in percent. A valid candle whose close is
// not above 0 repeats the last reading (none before the first) and changes
// nothing.
class VolatilityCone {
 public:
  static constexpr std::array<std::string_view, 5> kOutputs{"current", "min", "median", "max", "percentile"};

  static Result<VolatilityCone, IndicatorError> create(std::size_t window, std::size_t lookback) {
    if (window == 0 || lookback == 0) return IndicatorError::zero_period();
    if (window < 2 || lookback < 2) {
      return IndicatorError::invalid_period("volatility cone window and lookback must both be >= 2");
    }
    if (window > MAX_PERIOD || lookback > MAX_PERIOD) return IndicatorError::period_too_long();
    auto history = VolatilityHistory::create(window, lookback);
    if (!history) return history.error();
    return VolatilityCone(std::move(*history), lookback, window + lookback);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!(c.close > 0.0)) {
      if (!snapshot_) return std::nullopt;
      return (*snapshot_)[0];
    }
    const LaggedSortedWindow* recent = history_.push(c.close);
    if (recent == nullptr) return std::nullopt;
    const std::size_t l = recent->size();
    const double median = recent->median();
    // None of the volatilities is NaN: the variance beneath them is held at 0
    // or above. The count, at most L, converts exactly as a signed integer,
    // which takes one instruction where an unsigned one takes a branch.
    const auto at_or_below = static_cast<std::int64_t>(recent->at_or_below_newest());
    const double percentile = (static_cast<double>(at_or_below) / lookback_) * 100.0;
    snapshot_ = {recent->newest(), recent->at(0), median, recent->at(l - 1), percentile};
    return recent->newest();
  }
  std::size_t warmup_period() const { return warmup_; }
  void write_outputs(std::span<double, 5> out) const { copy_outputs(*snapshot_, out); }

 private:
  VolatilityCone(VolatilityHistory history, std::size_t lookback, std::size_t warmup)
      : history_(std::move(history)), lookback_(static_cast<double>(lookback)), warmup_(warmup) {}

  VolatilityHistory history_;
  double lookback_;  // L as a 64-bit float
  std::optional<std::array<double, 5>> snapshot_;  // the last reading, in output order
  std::size_t warmup_;
};

}  // namespace

FactoryResult build_VolatilityCone(const Params& p) { return build_with<Usize, Usize>(p, &VolatilityCone::create); }

}  // namespace zk
