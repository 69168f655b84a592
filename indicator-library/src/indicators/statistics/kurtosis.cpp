#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"
#include "statistics/power_sums.hpp"

namespace zk {
namespace {

// The fourth central moment from the raw moments about the shift, over the
// squared variance, less 3; a window without variance gives 0.
double excess_kurtosis(const PowerSums& sums) {
  const PowerSums::Moments m = sums.moments();
  if (m.variance == 0.0) return 0.0;
  const double m1m1 = m.m1 * m.m1;
  const double fourth = ((m1m1 * -3.0) * m1m1) + ((m.m4 - (4.0 * m.m1) * m.m3) + (6.0 * m1m1) * m.m2);
  return fourth / (m.variance * m.variance) - 3.0;
}

}  // namespace

// The population excess kurtosis of the last N closes.
FactoryResult build_Kurtosis(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<PowerSums, &PowerSums::push, &excess_kurtosis>::from(
        PowerSums::create(period, 4, "kurtosis needs period >= 4"));
  });
}

}  // namespace zk
