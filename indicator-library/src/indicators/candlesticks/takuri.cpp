#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A dragonfly doji with a lower shadow of at least 70 % of the range and
// hardly any upper shadow.
double takuri(const Candle& b) { return doji_at_top(b, 0.05, 0.7) ? 1.0 : 0.0; }

}  // namespace

FactoryResult build_Takuri(const Params& p) { return build_pattern<&takuri>(p); }

}  // namespace zk
