#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {

// The population variance of the last N closes.
FactoryResult build_Variance(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<RollingMoments, &RollingMoments::push, &RollingMoments::population_variance>::from(
        RollingMoments::create(period));
  });
}

}  // namespace zk
