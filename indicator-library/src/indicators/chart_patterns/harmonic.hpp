#pragma once

#include <cmath>

#include "chart_patterns/swing_pattern.hpp"

// The leg-ratio tests of the harmonic patterns.
namespace zk {

// A closed band of ratios: both ends pass.
struct RatioBand {
  double lo;
  double hi;

  bool holds(double ratio) const { return lo <= ratio && ratio <= hi; }
};

// |p / q| within the band. A zero q gives an infinite or undefined quotient,
// which no band holds, so a flat leg fails the test instead of failing the
// kind.
inline bool ratio_within(double p, double q, RatioBand band) { return band.holds(std::fabs(p / q)); }

// The bands of a five-pivot pattern X, A, B, C, D, tested in this order:
// AB / XA, BC / AB, CD / BC, AD / XA (legs are newer minus older).
struct XabcdBands {
  RatioBand ab_xa;
  RatioBand bc_ab;
  RatioBand cd_bc;
  RatioBand ad_xa;
};

inline double xabcd_pattern(Pivots p, const XabcdBands& bands) {
  const double x = p[0].price;
  const double a = p[1].price;
  const double b = p[2].price;
  const double c = p[3].price;
  const double d = p[4].price;
  const double xa = a - x;
  const double ab = b - a;
  const double bc = c - b;
  const double cd = d - c;
  const double ad = d - a;
  if (ratio_within(ab, xa, bands.ab_xa) && ratio_within(bc, ab, bands.bc_ab) && ratio_within(cd, bc, bands.cd_bc) &&
      ratio_within(ad, xa, bands.ad_xa)) {
    return toward_reversal(p[4]);
  }
  return 0.0;
}

}  // namespace zk
