#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "blocks/windows.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The window-length rule of the ratios that need a few returns before a
// spread or a fit means anything: below `least` (0 included) fails with the
// kind's own message, then the MAX_PERIOD bound.
constexpr std::optional<IndicatorError> check_period_from(std::size_t n, std::size_t least,
                                                          std::string_view too_short) {
  if (n < least) return IndicatorError::invalid_period(too_short);
  return check_period(n);
}

// The last N returns, for a kind with such a floor on N.
inline Result<PeriodWindow, IndicatorError> window_from(std::size_t n, std::size_t least,
                                                        std::string_view too_short) {
  if (auto e = check_period_from(n, least, too_short)) return *e;
  return PeriodWindow::create(n);
}

}  // namespace zk
