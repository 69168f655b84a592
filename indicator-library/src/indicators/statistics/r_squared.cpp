#include "blocks/linear_regression.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {

// The coefficient of determination of the line fitted to the last N closes;
// a flat window, with nothing to explain, gives 1.
FactoryResult build_RSquared(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<LinearRegression, &LinearRegression::take, &LinearRegression::explained_share>::from(
        LinearRegression::create(period, "R² needs period >= 2"));
  });
}

}  // namespace zk
