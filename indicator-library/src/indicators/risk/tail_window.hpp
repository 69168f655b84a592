#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "blocks/sorted_window.hpp"
#include "blocks/windows.hpp"
#include "risk/period_checks.hpp"

namespace zk {

// The checks of the tail-risk kinds' window, in order: N below 2 (the kind's
// own message), the MAX_PERIOD bound, then, for the two risk measures, a
// confidence strictly between 0 and 1 — reported as a period error, as the
// risk measures always have.
inline std::optional<IndicatorError> check_tail_window(std::size_t n, std::string_view too_short,
                                                       std::optional<double> confidence = std::nullopt) {
  if (auto e = check_period_from(n, 2, too_short)) return *e;
  if (confidence && !(*confidence > 0.0 && *confidence < 1.0)) {
    return IndicatorError::invalid_period("confidence must lie strictly between 0 and 1");
  }
  return std::nullopt;
}

// The state of the tail-risk kinds: the last N returns, kept sorted as the
// window slides, after the checks above.
inline Result<SortedWindow, IndicatorError> tail_window(std::size_t n, std::string_view too_short,
                                                       std::optional<double> confidence = std::nullopt) {
  if (auto e = check_tail_window(n, too_short, confidence)) return *e;
  return SortedWindow::create(n);
}

}  // namespace zk
