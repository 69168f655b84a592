/*
 * Builds the Sharpe ratio. create checks N (at least 2, then MAX_PERIOD) before making the rolling
 * moments. excess_ratio divides the mean excess over risk_free by the sample standard deviation.
 */
#include "risk/sharpe_ratio.hpp"

#include <cmath>

#include "kind_builders.hpp"
#include "risk/period_checks.hpp"

namespace zk {

Result<SharpeRatio, IndicatorError> SharpeRatio::create(std::size_t period, double risk_free) {
  if (auto e = check_period_from(period, 2, "sharpe ratio needs period >= 2")) return *e;
  auto moments = RollingMoments::create(period);
  if (!moments) return moments.error();
  return SharpeRatio(std::move(*moments), risk_free);
}

std::optional<double> SharpeRatio::excess_ratio() const {
  const double v = moments_.sample_variance();
  // Here the ratio has no scale: update turns this into 0, and M2Measure returns 0 too.
  if (v == 0.0) return std::nullopt;
  return (moments_.mean() - risk_free_) / std::sqrt(v);
}

FactoryResult build_SharpeRatio(const Params& p) { return build_with<Usize, F64>(p, &SharpeRatio::create); }

}  // namespace zk
