/*
 * Checks the period before building an Atr, and connects that check to the factory's parameter
 * reading.
 */
#include "averages/atr.hpp"

#include "kind_builders.hpp"

namespace zk {

Result<Atr, IndicatorError> Atr::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return Atr(period);
}

FactoryResult build_Atr(const Params& p) { return build_with<Usize>(p, &Atr::create); }

}  // namespace zk
