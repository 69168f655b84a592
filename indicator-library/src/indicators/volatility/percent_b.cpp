#include "kind_builders.hpp"
#include "volatility/bollinger_derived.hpp"

namespace zk {
namespace {

// Where the close lies between the bands: 0 at the lower, 1 at the upper, and
// 0.5 when the bands meet. The guard tests the difference itself, so bands
// that round onto one number never divide by zero.
struct PercentBands {
  static double of(const BollingerValues& b, double close) {
    const double width = b.upper - b.lower;
    if (width == 0.0) return 0.5;
    return (close - b.lower) / width;
  }
};

}  // namespace

FactoryResult build_PercentB(const Params& p) { return build_with<Usize, F64>(p, &BollingerDerived<PercentBands>::create); }

}  // namespace zk
