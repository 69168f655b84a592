#pragma once

#include "records.hpp"

namespace zk {

// DeMark's weighted sum of a bar: the close plus the extreme on the side the
// bar closed toward taken twice and the other extreme once, or the close
// twice with both extremes when the bar closes where it opened. Both the
// DeMark pivots and the TD range projection read their levels from it.
inline double demark_sum(const Candle& c) {
  if (c.close < c.open) return c.close + ((c.low + c.low) + c.high);
  if (c.close > c.open) return c.close + ((c.high + c.high) + c.low);
  return (c.close + c.close) + (c.high + c.low);
}

}  // namespace zk
