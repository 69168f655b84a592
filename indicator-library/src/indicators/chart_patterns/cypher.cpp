#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

// Unlike the other five-pivot patterns, C is measured from X (XC = C - X),
// and D against that leg.
double cypher(Pivots p) {
  const double x = p[0].price;
  const double a = p[1].price;
  const double b = p[2].price;
  const double c = p[3].price;
  const double d = p[4].price;
  const double xa = a - x;
  const double ab = b - a;
  const double cd = d - c;
  const double xc = c - x;
  if (ratio_within(ab, xa, {0.382, 0.618}) && ratio_within(xc, xa, {1.272, 1.414}) &&
      ratio_within(cd, xc, {0.74, 0.83})) {
    return toward_reversal(p[4]);
  }
  return 0.0;
}

}  // namespace

FactoryResult build_Cypher(const Params& p) { return build_swing_pattern<5, &cypher>(p); }

}  // namespace zk
