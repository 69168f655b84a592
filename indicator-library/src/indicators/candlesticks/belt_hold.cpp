#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A body of at least half the range that opens at one end of the bar.
double belt_hold(const Candle& b) { return opens_at_extreme(b, 0.5); }

}  // namespace

FactoryResult build_BeltHold(const Params& p) { return build_pattern<&belt_hold>(p); }

}  // namespace zk
