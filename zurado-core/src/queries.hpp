#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zk {

// round(x / 1e-8) * 1e-8 with a true division, halves away from zero and -0
// made +0; NaN and the infinities pass unchanged. Every number of the query
// responses passes through it.
double round_to_grid(double x);

}  // namespace zk
