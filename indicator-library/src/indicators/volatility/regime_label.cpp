#include <optional>
#include <utility>

#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "volatility/return_volatility.hpp"

namespace zk {
namespace {

// -1, 0 or +1 as the current volatility of close-to-close log returns (over
// V) lies below the lower quartile, between the quartiles or above the upper
// quartile of its own last L values, itself included.
class RegimeLabel {
 public:
  static Result<RegimeLabel, IndicatorError> create(std::size_t vol_period, std::size_t lookback) {
    if (vol_period <= 1) return IndicatorError::invalid_period("regime label needs vol_period >= 2");
    if (vol_period > MAX_PERIOD) return IndicatorError::period_too_long();
    if (lookback <= 1) return IndicatorError::invalid_period("regime label needs lookback >= 2");
    if (lookback > MAX_PERIOD) return IndicatorError::period_too_long();
    auto history = VolatilityHistory::create(vol_period, lookback);
    if (!history) return history.error();
    return RegimeLabel(std::move(*history), lookback, vol_period + lookback);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = positive_close(ctx);
    if (!close) return std::nullopt;
    const LaggedSortedWindow* recent = history_.push(*close);
    if (recent == nullptr) return std::nullopt;
    const double sigma = recent->newest();
    // Where a quartile lies between two values, both come from one read of
    // the three entries they are clamped to.
    // The label is formed without a branch on the tests, whose outcome is
    // anyone's guess from step to step. Both cannot hold (the lower quartile
    // is at or below the upper one), and -1, 0 and 1 come out as the labels'
    // bits.
    const bool below = sigma < lower_.of_pairs(*recent);
    const bool above = upper_.of_pairs(*recent) < sigma;
    return static_cast<double>(static_cast<int>(above) - static_cast<int>(below));
  }
  std::size_t warmup_period() const { return warmup_; }

 private:
  RegimeLabel(VolatilityHistory history, std::size_t lookback, std::size_t warmup)
      : history_(std::move(history)), lower_(lookback, 0.25), upper_(lookback, 0.75), warmup_(warmup) {}

  VolatilityHistory history_;
  QuantilePlace lower_;  // the quartiles' places in the last L, worked out once
  QuantilePlace upper_;
  std::size_t warmup_;
};

}  // namespace

FactoryResult build_RegimeLabel(const Params& p) { return build_with<Usize, Usize>(p, &RegimeLabel::create); }

}  // namespace zk
