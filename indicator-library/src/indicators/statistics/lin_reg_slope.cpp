#include "blocks/linear_regression.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

double slope(const LinearRegression& line) { return line.fit().slope; }

}  // namespace

// The slope per bar of the line fitted to the last N closes.
FactoryResult build_LinRegSlope(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<LinearRegression, &LinearRegression::take, &slope>::from(
        LinearRegression::create(period, "linear regression slope needs period >= 2"));
  });
}

}  // namespace zk
