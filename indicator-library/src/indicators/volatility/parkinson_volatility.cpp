#include <cmath>

#include "kind_builders.hpp"
#include "volatility/range_volatility.hpp"

namespace zk {
namespace {

// Parkinson: the squared log of high over low, scaled by 1 / (4 ln 2) as the
// 16-digit literal (not the exact quotient), multiplied before the division.
struct Parkinson {
  static double term(const Candle& c) {
    const double a = std::log(c.high / c.low);
    return a * a;
  }
  static double mean(double sum, double n) { return (sum * 0.3606737602222412) / n; }
};

}  // namespace

FactoryResult build_ParkinsonVolatility(const Params& p) {
  return build_with<Usize, Usize>(p, &RangeVolatility<Parkinson>::create);
}

}  // namespace zk
