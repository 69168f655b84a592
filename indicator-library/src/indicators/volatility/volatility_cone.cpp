#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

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
//
// The placing is read where the outputs are written, after each reading, from
// the volatilities as they stand, which nothing else changes: the reading
// itself then ends at the volatility, and no copy of the outputs is kept.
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
      if (!history_.recent().full()) return std::nullopt;
      return history_.recent().newest();
    }
    const LaggedSortedWindow* recent = history_.push(c.close);
    if (recent == nullptr) return std::nullopt;
    return recent->newest();
  }
  std::size_t warmup_period() const { return warmup_; }
  void write_outputs(std::span<double, 5> out) const {
    const LaggedSortedWindow& recent = history_.recent();
    const std::size_t l = recent.size();
    // Every value is read before any is written: the outputs are doubles
    // that, as far as GCC can tell, the window's own may be.
    const double current = recent.newest();
    const double low = recent.at(0);
    const double median = recent.median();
    const double high = recent.at(l - 1);
    // None of the volatilities is NaN: the variance beneath them is held at 0
    // or above.
    const double percentile = percent_of(recent.at_or_below_newest());
    out[0] = current;
    out[1] = low;
    out[2] = median;
    out[3] = high;
    out[4] = percentile;
  }

 private:
  // Lookbacks up to this many (those whose volatilities are a short sorted
  // list) have the percentile of every count worked out once: at the end of
  // the reading's chain a load then takes the place of a conversion, a
  // division and a product. Longer ones cost more than that difference.
  static constexpr std::size_t kTabulated = 32;

  VolatilityCone(VolatilityHistory history, std::size_t lookback, std::size_t warmup)
      : history_(std::move(history)), lookback_(static_cast<double>(lookback)), warmup_(warmup) {
    if (lookback > kTabulated) return;
    percents_.reserve(lookback + 1);
    for (std::size_t k = 0; k <= lookback; ++k) percents_.push_back(percent_worked_out(k));
  }

  // (count / L) × 100. The count, at most L, converts exactly as a signed
  // integer, which takes one instruction where an unsigned one takes a
  // branch.
  double percent_worked_out(std::size_t at_or_below) const {
    return (static_cast<double>(static_cast<std::int64_t>(at_or_below)) / lookback_) * 100.0;
  }
  double percent_of(std::size_t at_or_below) const {
    if (!percents_.empty()) return percents_[at_or_below];
    return percent_worked_out(at_or_below);
  }

  VolatilityHistory history_;
  double lookback_;  // L as a 64-bit float
  std::size_t warmup_;
  std::vector<double> percents_;  // percent_worked_out(k) for k = 0..L, for L up to kTabulated
};

}  // namespace

FactoryResult build_VolatilityCone(const Params& p) { return build_with<Usize, Usize>(p, &VolatilityCone::create); }

}  // namespace zk
