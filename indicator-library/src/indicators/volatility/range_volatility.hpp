#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "bar_context.hpp"
#include "blocks/rolling_sum.hpp"
#include "errors.hpp"
#include "result.hpp"
#include "validation.hpp"
#include "volatility/annualise.hpp"

namespace zk {

// The Rogers–Satchell variance term of one bar, free of drift:
// fma(ln(H / C), ln(H / O), ln(L / C) × ln(L / O)).
inline double rogers_satchell_term(const Candle& c) {
  return std::fma(std::log(c.high / c.close), std::log(c.high / c.open),
                  std::log(c.low / c.close) * std::log(c.low / c.open));
}

// The log-range estimators that average one variance term per bar over a
// window of N bars and annualise its root (`ParkinsonVolatility`,
// `GarmanKlassVolatility`, `RogersSatchellVolatility`). `Estimator` gives the
// bar's term and the window's mean variance from the running sum of terms.
//
// A bar whose term is not finite (a low of zero or below, or a ratio of prices
// that overflows) is refused like an invalid candle: in the running sum it
// would stay infinite, then turn into a NaN that reads as 0 % volatility
// until the next exact recomputation.
template <class Estimator>
class RangeVolatility {
 public:
  static Result<RangeVolatility, IndicatorError> create(std::size_t window, std::size_t periods_per_year) {
    if (window == 0 || periods_per_year == 0) return IndicatorError::zero_period();
    auto terms = RollingSum::create(window);
    if (!terms) return terms.error();
    return RangeVolatility(std::move(*terms), periods_per_year);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double t = Estimator::term(c);
    if (!std::isfinite(t)) return std::nullopt;
    terms_.push(t);
    if (!terms_.full()) return std::nullopt;
    const double n = static_cast<double>(terms_.period());
    return annualised_percent(Estimator::mean(terms_.sum(), n), root_periods_);
  }
  std::size_t warmup_period() const { return terms_.period(); }

 private:
  RangeVolatility(RollingSum terms, std::size_t periods_per_year)
      : terms_(std::move(terms)), root_periods_(std::sqrt(static_cast<double>(periods_per_year))) {}

  RollingSum terms_;
  double root_periods_;  // √P
};

}  // namespace zk
