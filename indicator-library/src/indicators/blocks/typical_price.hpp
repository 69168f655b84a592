#pragma once

#include "records.hpp"

namespace zk {

// The typical price of a candle, ((high + low) + close) / 3 with a true
// division: the price that the volume-weighted averages and the money-flow
// index weigh by volume, and the one any other kind that averages the three
// prices of a bar should take, so that they agree to the last bit.
inline double typical_price(const Candle& c) { return ((c.high + c.low) + c.close) / 3.0; }

}  // namespace zk
