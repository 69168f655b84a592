#include "chart_patterns/formation.hpp"

namespace zk {
namespace {

// Rims P1 and P3 at one level around the cup P2; the handle P4 pulls back
// from the second rim without giving back the whole cup.
double cup_and_handle(Pivots p) {
  if (!same_level(p[0], p[2])) return 0.0;
  const double cup = p[1].price;
  const double rim = p[2].price;
  const double handle = p[3].price;
  if (!p[3].is_high()) return handle > cup && handle < rim ? 1.0 : 0.0;
  return handle < cup && handle > rim ? -1.0 : 0.0;
}

}  // namespace

FactoryResult build_CupAndHandle(const Params& p) { return build_swing_pattern<4, &cup_and_handle>(p); }

}  // namespace zk
