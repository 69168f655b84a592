#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A doji at the top of its range, hanging from a long lower shadow.
double dragonfly_doji(const Candle& b) { return doji_at_top(b, 0.1, 0.5) ? 1.0 : 0.0; }

}  // namespace

FactoryResult build_DragonflyDoji(const Params& p) { return build_pattern<&dragonfly_doji>(p); }

}  // namespace zk
