/*
 * Builds the Sma core on a RollingSum over the period that recomputes every 16 × period pushes;
 * SmaWithPeriod wraps that core beside the same period.
 */
#include "averages/sma.hpp"

#include "kind_builders.hpp"

namespace zk {

Result<Sma, IndicatorError> Sma::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return Sma(RollingSum(period, 16 * period));
}

Result<SmaWithPeriod, IndicatorError> SmaWithPeriod::create(std::size_t period) {
  auto sma = Sma::create(period);
  if (!sma) return sma.error();
  return SmaWithPeriod{std::move(*sma), period};
}

FactoryResult build_Sma(const Params& p) { return build_with<Usize>(p, &Sma::create); }

}  // namespace zk
