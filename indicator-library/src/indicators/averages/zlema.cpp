/*
 * Builds the Ema stage first, so its period checks apply to Zlema too.
 */
#include "averages/zlema.hpp"

#include "kind_builders.hpp"

namespace zk {

Result<Zlema, IndicatorError> Zlema::create(std::size_t period) {
  auto ema = Ema::create(period);
  if (!ema) return ema.error();
  // For example, period 9 gives a lag of 4, and period 1 gives 0.
  return Zlema(std::move(*ema), (period - 1) / 2);
}

FactoryResult build_Zlema(const Params& p) { return build_with<Usize>(p, &Zlema::create); }

}  // namespace zk
