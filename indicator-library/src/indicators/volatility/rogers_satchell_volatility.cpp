/*
 * Pairs the drift-free Rogers–Satchell term with a plain window mean, sum over N with no scale
 * factor, for RangeVolatility to annualise.
 */
#include "kind_builders.hpp"
#include "volatility/range_volatility.hpp"

namespace zk {
namespace {

struct RogersSatchell {
  static double term(const Candle& c) { return rogers_satchell_term(c); }
  static double mean(double sum, double n) { return sum / n; }
};

}  // namespace

FactoryResult build_RogersSatchellVolatility(const Params& p) {
  return build_with<Usize, Usize>(p, &RangeVolatility<RogersSatchell>::create);
}

}  // namespace zk
