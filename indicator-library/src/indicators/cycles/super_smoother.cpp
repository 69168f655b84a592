#include "blocks/close_filter.hpp"
#include "blocks/ehlers_filters.hpp"
#include "kind_builders.hpp"

namespace zk {

// The two-pole super smoother of the closes.
FactoryResult build_SuperSmoother(const Params& p) {
  return build_with<Usize>(p, [](std::size_t length) -> Result<CloseFilter<SuperSmootherStage>, IndicatorError> {
    if (auto e = check_period(length)) return *e;
    return CloseFilter(SuperSmootherStage::for_length(length));
  });
}

}  // namespace zk
