#include <cmath>

#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"
#include "statistics/line_residuals.hpp"

namespace zk {
namespace {

double deviation(const LineResiduals& fit) { return std::sqrt(fit.residual_squares() / fit.length()); }

}  // namespace

// The population standard deviation of the last N closes about the line
// fitted to them rather than about their mean.
FactoryResult build_DetrendedStdDev(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<LineResiduals, &LineResiduals::push, &deviation>::from(
        LineResiduals::create(period, 2, "detrended stddev needs period >= 2"));
  });
}

}  // namespace zk
