/*
 * Checks the period, then builds the Wma; build_Wma reads one size parameter and forwards it.
 */
#include "averages/wma.hpp"

#include "kind_builders.hpp"

namespace zk {

Result<Wma, IndicatorError> Wma::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return Wma(period);
}

FactoryResult build_Wma(const Params& p) { return build_with<Usize>(p, &Wma::create); }

}  // namespace zk
