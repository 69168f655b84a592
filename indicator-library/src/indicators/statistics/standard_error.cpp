#include <cmath>

#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"
#include "statistics/line_residuals.hpp"

namespace zk {
namespace {

// Two degrees of freedom go to the line.
double standard_error(const LineResiduals& fit) { return std::sqrt(fit.residual_squares() / (fit.length() + -2.0)); }

}  // namespace

// The standard error of the estimate of the line fitted to the last N closes.
FactoryResult build_StandardError(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<LineResiduals, &LineResiduals::push, &standard_error>::from(
        LineResiduals::create(period, 3, "standard error needs period >= 3"));
  });
}

}  // namespace zk
