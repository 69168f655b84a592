#include "blocks/close_filter.hpp"
#include "blocks/ehlers_filters.hpp"
#include "kind_builders.hpp"

namespace zk {

// The roofing filter of the closes: a one-pole high-pass of period hp, then a
// super smoother of length lp. Only lp is bounded; hp only sets α1, and hp = 4
// makes α1 exactly 0 (the high-pass becomes a running sum of the changes).
FactoryResult build_RoofingFilter(const Params& p) {
  return build_with<Usize, Usize>(
      p, [](std::size_t lp, std::size_t hp) -> Result<CloseFilter<RoofingStage>, IndicatorError> {
        if (lp == 0 || hp == 0) return IndicatorError::zero_period();
        if (lp >= hp) return IndicatorError::invalid_period("lp_period must be strictly less than hp_period");
        if (lp > MAX_PERIOD) return IndicatorError::period_too_long();
        return CloseFilter(RoofingStage(RoofingStage::alpha_for(hp), SuperSmootherCoefficients::for_length(lp)));
      });
}

}  // namespace zk
