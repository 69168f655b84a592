#include <cmath>

#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"
#include "statistics/power_sums.hpp"

namespace zk {
namespace {

// The third central moment from the raw moments about the shift, over
// variance^1.5; a window without variance gives 0.
double skewness(const PowerSums& sums) {
  const PowerSums::Moments m = sums.moments();
  if (m.variance == 0.0) return 0.0;
  const double third = (m.m3 - (3.0 * m.m1) * m.m2) + ((m.m1 + m.m1) * m.m1) * m.m1;
  return third / std::pow(m.variance, 1.5);
}

}  // namespace

// The population skewness of the last N closes.
FactoryResult build_Skewness(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<PowerSums, &PowerSums::push, &skewness>::from(
        PowerSums::create(period, 3, "skewness needs period >= 3"));
  });
}

}  // namespace zk
