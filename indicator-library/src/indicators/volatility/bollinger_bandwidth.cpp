#include "kind_builders.hpp"
#include "volatility/bollinger_derived.hpp"

namespace zk {
namespace {

// The band width relative to the middle line (0 on a middle of exactly 0).
struct Bandwidth {
  static double of(const BollingerValues& b, double) {
    if (b.middle == 0.0) return 0.0;
    return (b.upper - b.lower) / b.middle;
  }
};

}  // namespace

FactoryResult build_BollingerBandwidth(const Params& p) {
  return build_with<Usize, F64>(p, &BollingerDerived<Bandwidth>::create);
}

}  // namespace zk
