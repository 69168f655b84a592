#include "blocks/linear_regression.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {

// How far, in percent of the close, the close stands from the next bar's
// forecast by the line fitted to the last N closes (the close among them).
FactoryResult build_TsfOscillator(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return PercentFromLine<&LinearRegression::forecast>::from(
        LinearRegression::create(period, "TSF oscillator needs period >= 2"));
  });
}

}  // namespace zk
