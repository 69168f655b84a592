#include "chart_patterns/formation.hpp"

namespace zk {
namespace {

// Flat or falling highs against flat or rising lows, decided in a fixed order:
// an ascending triangle wins over everything else, and flat highs that are
// not ascending give nothing.
double triangle(Pivots p) {
  const FourPivotSides s = FourPivotSides::of(p);
  const bool flat_highs = same_level(s.h1, s.h2);
  const bool flat_lows = same_level(s.l1, s.l2);
  const bool falling_highs = s.h2 < 0.97 * s.h1;
  const bool rising_lows = s.l2 > 1.03 * s.l1;
  if (flat_highs) {
    if (rising_lows) return 1.0;
    // Flat and falling at once happens only with highs below zero.
    if (falling_highs && flat_lows) return -1.0;
    return 0.0;
  }
  if (!falling_highs) return 0.0;
  if (flat_lows) return -1.0;
  if (rising_lows) return p[3].is_high() ? -1.0 : 1.0;
  return 0.0;
}

}  // namespace

FactoryResult build_Triangle(const Params& p) { return build_swing_pattern<4, &triangle>(p); }

}  // namespace zk
