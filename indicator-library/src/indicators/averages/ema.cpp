/*
 * Checks the period before building an Ema, and connects that check to the factory's parameter
 * reading.
 */
#include "averages/ema.hpp"

#include "kind_builders.hpp"

namespace zk {

Result<Ema, IndicatorError> Ema::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return Ema(period);
}

FactoryResult build_Ema(const Params& p) { return build_with<Usize>(p, &Ema::create); }

}  // namespace zk
