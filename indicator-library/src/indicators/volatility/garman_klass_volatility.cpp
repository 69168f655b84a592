#include <cmath>

#include "kind_builders.hpp"
#include "volatility/range_volatility.hpp"

namespace zk {
namespace {

// Garman–Klass: half the squared log range less (2 ln 2 - 1) times the squared
// log of close over open; every product rounded on its own.
struct GarmanKlass {
  static double term(const Candle& c) {
    const double a = std::log(c.high / c.low);
    const double b = std::log(c.close / c.open);
    return ((0.5 * a) * a) + ((-0.3862943611198906 * b) * b);
  }
  static double mean(double sum, double n) { return sum / n; }
};

}  // namespace

FactoryResult build_GarmanKlassVolatility(const Params& p) {
  return build_with<Usize, Usize>(p, &RangeVolatility<GarmanKlass>::create);
}

}  // namespace zk
