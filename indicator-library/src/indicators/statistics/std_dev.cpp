#include <cmath>

#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

double deviation(const RollingMoments& m) { return std::sqrt(m.population_variance()); }

}  // namespace

// The population standard deviation of the last N closes.
FactoryResult build_StdDev(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<RollingMoments, &RollingMoments::push, &deviation>::from(RollingMoments::create(period));
  });
}

}  // namespace zk
