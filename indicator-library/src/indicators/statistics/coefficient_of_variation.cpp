#include <cmath>

#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

// A ratio, not a percentage; it takes the sign of the mean, and a mean of
// exactly 0 gives 0.
double variation(const RollingMoments& m) {
  const double mean = m.mean();
  if (mean == 0.0) return 0.0;
  return std::sqrt(m.population_variance()) / mean;
}

}  // namespace

// The population standard deviation of the last N closes over their mean.
FactoryResult build_CoefficientOfVariation(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<RollingMoments, &RollingMoments::push, &variation>::from(RollingMoments::create(period));
  });
}

}  // namespace zk
