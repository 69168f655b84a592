#pragma once

namespace zk {

// The percentage change from `base` to x, ((x - base) / base) × 100, and 0
// from a base of exactly 0 (of either sign): the rate of change of `Roc` and
// of the rate-of-change blocks of `Kst` and `Coppock`.
inline double percent_change(double x, double base) {
  if (base == 0.0) return 0.0;
  return ((x - base) / base) * 100.0;
}

}  // namespace zk
