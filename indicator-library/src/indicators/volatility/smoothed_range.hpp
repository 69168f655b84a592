#pragma once

#include <cmath>
#include <optional>

#include "averages/ema.hpp"
#include "records.hpp"
#include "validation.hpp"

namespace zk {

// The first step of `ChaikinVolatility` and `MassIndex`: the exponential
// average of the bar range H - L. A candle that fails the checks, or whose
// range overflows, is refused before the average sees it; an average that is
// no longer finite has still taken the range, but gives nothing to compare.
inline std::optional<double> smoothed_range(Ema& average, const Candle& c) {
  if (validate_candle(c)) return std::nullopt;
  const double range = c.high - c.low;
  if (!std::isfinite(range)) return std::nullopt;
  const auto smoothed = average.push(range);
  if (!smoothed || !std::isfinite(*smoothed)) return std::nullopt;
  return *smoothed;
}

}  // namespace zk
