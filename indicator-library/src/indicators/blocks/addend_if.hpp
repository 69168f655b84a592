#pragma once

#include <bit>
#include <cstdint>

namespace zk {

// `x` when `keep` holds, else -0: the addend of a sum that takes x only under
// a condition. Adding -0 leaves every number exactly as it was (-0 + -0 is
// -0, +0 + -0 is +0), so `sum = sum + addend_if(c, x)` gives the bits of
// `if (c) sum = sum + x`, without a branch. Worth it where the condition
// follows the data (the side of a trade, the sign of a change) and a branch
// would be mispredicted about half the time. The choice is made with a mask
// rather than a comparison, which the compiler would turn back into a branch.
inline double addend_if(bool keep, double x) {
  const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(keep);
  const std::uint64_t negative_zero = std::uint64_t{1} << 63;
  return std::bit_cast<double>((std::bit_cast<std::uint64_t>(x) & mask) | (negative_zero & ~mask));
}

// `x` when `keep` holds, else +0: a term that is zero unless a condition
// holds, chosen by a mask for the same reason, where the term itself is kept
// (in a window, say) and must be +0 rather than -0.
inline double kept_or_zero(bool keep, double x) {
  const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(keep);
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & mask);
}

}  // namespace zk
