#pragma once

namespace zk {

// The four stages of a Laguerre filter with factor g (γ of `LaguerreRsi`, the
// adaptive α of `AdaptiveLaguerreFilter`), each starting at 0. One step, with
// primes for the stages before it:
//   L0 = g L0' + x (1 - g);  Lk = g Lk' + (L(k-1)' - g L(k-1))  for k = 1, 2, 3,
// every product and sum rounded on its own. The caller passes 1 - g as it
// keeps it.
struct LaguerreStages {
  double l0 = 0.0;
  double l1 = 0.0;
  double l2 = 0.0;
  double l3 = 0.0;

  void step(double x, double g, double one_minus_g) {
    const double p0 = l0, p1 = l1, p2 = l2;
    l0 = g * p0 + x * one_minus_g;
    l1 = g * l1 + (p0 - g * l0);
    l2 = g * l2 + (p1 - g * l1);
    l3 = g * l3 + (p2 - g * l2);
  }
};

}  // namespace zk
