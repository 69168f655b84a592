#pragma once

#include <algorithm>
#include <cmath>

#include "blocks/midpoint.hpp"
#include "records.hpp"

namespace zk {

// The candlestick terms of one bar and between two bars, as every candlestick
// pattern and the price constructions read them. They assume a candle that
// has passed the candle check, so the range is never negative. Every
// comparison is exact: a kind that allows a tolerance states it itself.

inline double candle_range(const Candle& b) { return b.high - b.low; }
inline double candle_body(const Candle& b) { return std::fabs(b.close - b.open); }

// A bar with close = open is neither.
inline bool bullish(const Candle& b) { return b.close > b.open; }
inline bool bearish(const Candle& b) { return b.close < b.open; }

inline double body_top(const Candle& b) { return std::max(b.open, b.close); }
inline double body_bottom(const Candle& b) { return std::min(b.open, b.close); }
inline double upper_shadow(const Candle& b) { return b.high - body_top(b); }
inline double lower_shadow(const Candle& b) { return body_bottom(b) - b.low; }
inline double body_midpoint(const Candle& b) { return price_midpoint(b.open, b.close); }

// Gaps from an earlier bar `a` to a later bar `b`, between their ranges or
// between their bodies; all strict, so touching bars have no gap.
inline bool gap_up(const Candle& a, const Candle& b) { return b.low > a.high; }
inline bool gap_down(const Candle& a, const Candle& b) { return b.high < a.low; }
inline bool body_gap_up(const Candle& a, const Candle& b) { return body_bottom(b) > body_top(a); }
inline bool body_gap_down(const Candle& a, const Candle& b) { return body_top(b) < body_bottom(a); }

}  // namespace zk
