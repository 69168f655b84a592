#include <cmath>

#include "blocks/linear_regression.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

// Degrees by one multiplication with the rounded 180 / pi, not a division by
// pi / 180.
double angle(const LinearRegression& line) { return std::atan(line.fit().slope) * 57.29577951308232; }

}  // namespace

// The slope of the fitted line as an angle in degrees, one bar per unit of
// price.
FactoryResult build_LinRegAngle(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<LinearRegression, &LinearRegression::take, &angle>::from(
        LinearRegression::create(period, "linear regression slope needs period >= 2"));
  });
}

}  // namespace zk
