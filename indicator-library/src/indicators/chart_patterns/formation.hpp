#pragma once

#include "chart_patterns/swing_pattern.hpp"

// What the classic chart formations on swing pivots share.
namespace zk {

// Two prices stand at one level when they are equal within 3 % of the larger.
inline bool same_level(double a, double b) { return near_equal(a, b, 0.03); }
inline bool same_level(const SwingPivot& a, const SwingPivot& b) { return same_level(a.price, b.price); }

// The two swing highs and the two swing lows among four alternating pivots,
// older first.
struct FourPivotSides {
  double h1;
  double h2;
  double l1;
  double l2;

  static FourPivotSides of(Pivots p) {
    if (p[3].is_high()) return {p[1].price, p[3].price, p[0].price, p[2].price};
    return {p[0].price, p[2].price, p[1].price, p[3].price};
  }
};

}  // namespace zk
