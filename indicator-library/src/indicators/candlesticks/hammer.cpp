/*
 * Hammer pattern kind: 1 when the bar has the shared hammer shape, otherwise 0.
 */
#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

double hammer(const Candle& b) { return hammer_shape(b) ? 1.0 : 0.0; }

}  // namespace

FactoryResult build_Hammer(const Params& p) { return build_pattern<&hammer>(p); }

}  // namespace zk
