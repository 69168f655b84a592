#pragma once

#include <cmath>

namespace zk {

// A per-step variance as an annualised volatility in percent:
// (√P × √max(variance, 0)) × 100, multiplied in that order, with √P taken once
// when the kind is made. Two roots rather than √(P × variance), so the product
// cannot overflow for a large P; a variance that is not a number counts as 0.
inline double annualised_percent(double variance, double root_periods) {
  return (root_periods * std::sqrt(variance >= 0.0 ? variance : 0.0)) * 100.0;
}

}  // namespace zk
