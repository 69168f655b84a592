/*
 * Annualised historical volatility: `create` checks both lengths and builds a `ReturnMoments` over
 * N returns, `update` passes each positive close into it and, once it reports a variance, scales
 * that variance through `annualised_percent` with √P fixed at construction.
 */
#include <cmath>
#include <optional>
#include <utility>

#include "kind_builders.hpp"
#include "volatility/annualise.hpp"
#include "volatility/return_volatility.hpp"

namespace zk {
namespace {

// The sample standard deviation of the last N close-to-close log returns,
// annualised by √P and in percent.
class HistoricalVolatility {
 public:
  static Result<HistoricalVolatility, IndicatorError> create(std::size_t period, std::size_t periods_per_year) {
    // Zero is checked before the period-1 case, so a period of 0 reports a zero period rather than
    // an invalid one.
    if (period == 0 || periods_per_year == 0) return IndicatorError::zero_period();
    if (period == 1) return IndicatorError::invalid_period("historical volatility period must be >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    auto moments = ReturnMoments::create(period);
    if (!moments) return moments.error();
    return HistoricalVolatility(std::move(*moments), period, periods_per_year);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = positive_close(ctx);
    if (!close) return std::nullopt;
    double variance = 0.0;
    // A value comes only when `push` returns true, using the variance it wrote.
    if (!moments_.push(*close, variance)) return std::nullopt;
    return annualised_percent(variance, root_periods_);
  }
  // N returns need N + 1 closes: with N = 20, the 21st close gives the first value.
  std::size_t warmup_period() const { return period_ + 1; }

 private:
  HistoricalVolatility(ReturnMoments moments, std::size_t period, std::size_t periods_per_year)
      : moments_(std::move(moments)),
        period_(period),
        root_periods_(std::sqrt(static_cast<double>(periods_per_year))) {}

  ReturnMoments moments_;
  std::size_t period_;
  double root_periods_;  // √P
};

}  // namespace

FactoryResult build_HistoricalVolatility(const Params& p) {
  return build_with<Usize, Usize>(p, &HistoricalVolatility::create);
}

}  // namespace zk
