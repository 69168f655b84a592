/*
 * Checks the period, then builds the Vwma; build_Vwma reads one size parameter and forwards it.
 */
#include "averages/vwma.hpp"

#include "kind_builders.hpp"

namespace zk {

Result<Vwma, IndicatorError> Vwma::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return Vwma(period);
}

FactoryResult build_Vwma(const Params& p) { return build_with<Usize>(p, &Vwma::create); }

}  // namespace zk
