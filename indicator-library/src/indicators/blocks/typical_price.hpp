#pragma once

namespace zk {

// The typical price of a bar, ((high + low) + close) / 3: the kind
// `TypicalPrice` and the pivot point of the pivot-level kinds.
inline double typical_price(double high, double low, double close) { return ((high + low) + close) / 3.0; }

}  // namespace zk
