#pragma once

#include <cmath>

#include "chart_patterns/swing_pattern.hpp"

// The leg-ratio tests of the harmonic patterns.
namespace zk {

// A closed band of ratios: both ends pass.
struct RatioBand {
  double lo;
  double hi;

  constexpr bool holds(double ratio) const { return lo <= ratio && ratio <= hi; }
};

// |p / q| within the band. A zero q gives an infinite or undefined quotient,
// which no band holds, so a flat leg fails the test instead of failing the
// kind.
inline bool ratio_within(double p, double q, RatioBand band) { return band.holds(std::fabs(p / q)); }

// The five pivots of a five-pivot pattern, oldest first, and its legs (newer
// minus older).
struct Xabcd {
  double x, a, b, c, d;

  explicit Xabcd(Pivots p) : x(p[0].price), a(p[1].price), b(p[2].price), c(p[3].price), d(p[4].price) {}

  double xa() const { return a - x; }
  double ab() const { return b - a; }
  double bc() const { return c - b; }
  double cd() const { return d - c; }
  double ad() const { return d - a; }
  double xc() const { return c - x; }
};

// The bands of the patterns that measure AB / XA, BC / AB, CD / BC and
// AD / XA, tested in that order.
struct XabcdBands {
  RatioBand ab_xa;
  RatioBand bc_ab;
  RatioBand cd_bc;
  RatioBand ad_xa;
};

template <const XabcdBands& Bands>
double xabcd_pattern(Pivots p) {
  const Xabcd s(p);
  if (ratio_within(s.ab(), s.xa(), Bands.ab_xa) && ratio_within(s.bc(), s.ab(), Bands.bc_ab) &&
      ratio_within(s.cd(), s.bc(), Bands.cd_bc) && ratio_within(s.ad(), s.xa(), Bands.ad_xa)) {
    return toward_reversal(p[4]);
  }
  return 0.0;
}

template <const XabcdBands& Bands>
FactoryResult build_xabcd_pattern(const Params& p) {
  return build_swing_pattern<5, &xabcd_pattern<Bands>>(p);
}

}  // namespace zk
