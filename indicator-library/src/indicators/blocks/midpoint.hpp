#pragma once

#include <cmath>

namespace zk {

// The midpoint of two prices: (a + b) × 0.5, or a × 0.5 + b × 0.5 when either
// magnitude exceeds half the largest finite double, where the sum could
// overflow.
inline double price_midpoint(double a, double b) {
  constexpr double kHalfMax = 8.988465674311579e307;
  if (std::fabs(a) > kHalfMax || std::fabs(b) > kHalfMax) return a * 0.5 + b * 0.5;
  return (a + b) * 0.5;
}

}  // namespace zk
