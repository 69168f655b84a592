#pragma once

namespace zk {

// x / base − 1, the return of the calendar kinds; a base of exactly 0 (either
// sign) gives 0 instead, while a negative or tiny base divides as it is.
inline double relative_change(double x, double base) { return base == 0.0 ? 0.0 : x / base - 1.0; }

}  // namespace zk
