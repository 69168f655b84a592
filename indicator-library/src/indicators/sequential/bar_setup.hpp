#pragma once

#include "blocks/candle_pattern.hpp"
#include "kind_builders.hpp"

// The TD bar setups judge the current bar against the last valid bar (the
// bar before it too, for `TdTrap`) in the candle-pattern frame: a rule of the
// kept bars, oldest first, and the current bar, giving +1 for a buy signal,
// -1 for a sell signal and 0 otherwise.
namespace zk {

// +1 when `buy` holds, -1 when `sell` does, else 0; no bar setup's two
// conditions can hold together.
inline double bar_signal(bool buy, bool sell) { return buy ? 1.0 : sell ? -1.0 : 0.0; }

}  // namespace zk
