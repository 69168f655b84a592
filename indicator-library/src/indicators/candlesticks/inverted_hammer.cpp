/*
 * Scores one bar 1 when its upper shadow is at least twice a nonzero body and its lower shadow at
 * most the body, else 0; never -1.
 */
#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

double inverted_hammer(const Candle& b) { return inverted_hammer_shape(b) ? 1.0 : 0.0; }

}  // namespace

FactoryResult build_InvertedHammer(const Params& p) { return build_pattern<&inverted_hammer>(p); }

}  // namespace zk
