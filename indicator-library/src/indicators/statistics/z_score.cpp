#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {

// How many standard deviations the close lies from the mean of the last N
// closes, itself among them.
FactoryResult build_ZScore(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<RollingMoments, &RollingMoments::push, &RollingMoments::z_score>::from(
        RollingMoments::create(period));
  });
}

}  // namespace zk
