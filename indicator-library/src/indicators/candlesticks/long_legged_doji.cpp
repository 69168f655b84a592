/*
 * Scores one bar 1 when it is a doji with both shadows at least 30 % of its range, else 0.
 */
#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

double long_legged_doji(const Candle& b) { return long_legged_shape(b) ? 1.0 : 0.0; }

}  // namespace

FactoryResult build_LongLeggedDoji(const Params& p) { return build_pattern<&long_legged_doji>(p); }

}  // namespace zk
