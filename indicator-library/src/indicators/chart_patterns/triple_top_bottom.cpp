#include "chart_patterns/formation.hpp"

namespace zk {
namespace {

// The first and second, and the second and third, highs (lows) at one level;
// the first and third are not compared with each other.
double triple_top_bottom(Pivots p) {
  if (!same_level(p[0], p[2]) || !same_level(p[2], p[4])) return 0.0;
  return toward_reversal(p[4]);
}

}  // namespace

FactoryResult build_TripleTopBottom(const Params& p) { return build_swing_pattern<5, &triple_top_bottom>(p); }

}  // namespace zk
