#include "chart_patterns/formation.hpp"

namespace zk {
namespace {

// Shoulders P1 and P5 at one level, the head P3 strictly beyond both, and the
// neckline points P2 and P4 at one level.
double head_and_shoulders(Pivots p) {
  const double left = p[0].price;
  const double head = p[2].price;
  const double right = p[4].price;
  if (!same_level(p[0], p[4]) || !same_level(p[1], p[3])) return 0.0;
  if (p[4].is_high()) return head > left && head > right ? -1.0 : 0.0;
  return head < left && head < right ? 1.0 : 0.0;
}

}  // namespace

FactoryResult build_HeadAndShoulders(const Params& p) { return build_swing_pattern<5, &head_and_shoulders>(p); }

}  // namespace zk
