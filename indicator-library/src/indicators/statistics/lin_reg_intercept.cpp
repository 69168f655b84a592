#include "blocks/linear_regression.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

double start(const LinearRegression& line) { return line.fit().start; }

}  // namespace

// The fitted line at the oldest bar of the window.
FactoryResult build_LinRegIntercept(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<LinearRegression, &LinearRegression::take, &start>::from(
        LinearRegression::create(period, "linear regression intercept needs period >= 2"));
  });
}

}  // namespace zk
