#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

// Unlike the other five-pivot patterns, C is measured from X (XC = C - X),
// and D against that leg.
double cypher(Pivots p) {
  const Xabcd s(p);
  if (ratio_within(s.ab(), s.xa(), {0.382, 0.618}) && ratio_within(s.xc(), s.xa(), {1.272, 1.414}) &&
      ratio_within(s.cd(), s.xc(), {0.74, 0.83})) {
    return toward_reversal(p[4]);
  }
  return 0.0;
}

}  // namespace

FactoryResult build_Cypher(const Params& p) { return build_swing_pattern<5, &cypher>(p); }

}  // namespace zk
