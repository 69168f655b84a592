#include "blocks/linear_regression.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {

// The line fitted to the last N closes, one bar beyond the newest.
FactoryResult build_Tsf(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<LinearRegression, &LinearRegression::take, &LinearRegression::forecast>::from(
        LinearRegression::create(period, "time series forecast needs period >= 2"));
  });
}

}  // namespace zk
