#pragma once

#include <cmath>
#include <cstddef>

namespace zk {

// The three stage lengths of the Hull-style averages `Hma` and `Ehma` for a
// period p (1 <= p <= MAX_PERIOD): half = p / 2, full = p and
// root = round(√p) with halves away from zero, half and root at least 1.
struct HullLengths {
  std::size_t half;
  std::size_t full;
  std::size_t root;

  static HullLengths of(std::size_t p) {
    // √p is at most 4096 here, so the conversion cannot overflow.
    const auto root = static_cast<std::size_t>(std::round(std::sqrt(static_cast<double>(p))));
    return {p / 2 > 0 ? p / 2 : 1, p, root > 0 ? root : 1};
  }

  // The first value comes once the full stage has one and the root stage has
  // filled behind it.
  std::size_t warmup() const { return full + root - 1; }
};

}  // namespace zk
