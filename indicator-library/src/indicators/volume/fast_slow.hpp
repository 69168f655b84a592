#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "errors.hpp"

namespace zk {

// The lengths of the kinds that set a fast average against a slow one: either
// length 0 first, then a fast length not below the slow one (with the kind's
// own message), then the MAX_PERIOD bound of the fast length and of the slow.
constexpr std::optional<IndicatorError> check_fast_slow(std::size_t fast, std::size_t slow,
                                                        std::string_view not_faster) {
  if (fast == 0 || slow == 0) return IndicatorError::zero_period();
  if (fast >= slow) return IndicatorError::invalid_period(not_faster);
  if (auto e = check_period(fast)) return e;
  return check_period(slow);
}

}  // namespace zk
