#include "blocks/linear_regression.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {

// The forecast oscillator: how far, in percent of the close, the close stands
// from the line fitted through it and the N - 1 closes before. Unlike the
// other regression kinds it refuses a length of 0 as such, and a length of 1
// only after the MAX_PERIOD bound.
FactoryResult build_Cfo(const Params& p) {
  using Cfo = PercentFromLine<&LinearRegression::newest>;
  return build_with<Usize>(p, [](std::size_t period) -> Result<Cfo, IndicatorError> {
    if (auto e = check_period(period)) return *e;
    return Cfo::from(LinearRegression::create(period));
  });
}

}  // namespace zk
