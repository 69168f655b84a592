#pragma once

#include <cstddef>

namespace zk {

// Whether every value a window holds is equal to the first (-0 and +0 count
// as equal). Equal values deviate by exactly 0 from their mean, which the
// rounded sum over N need not reproduce (ten closes of 0.1 have the mean
// 0.1 + 1 ulp), so a kind that tests deviations for zero asks this first.
// `window` has size() and operator[] from the oldest value.
template <class Window>
bool all_equal(const Window& window) {
  for (std::size_t i = 1; i < window.size(); ++i) {
    if (!(window[i] == window[0])) return false;
  }
  return true;
}

}  // namespace zk
