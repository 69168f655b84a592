/*
 * Two-bar engulfing pattern kind, its score taken wholly from engulfing_rule in the shared pattern
 * terms.
 */
#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

double engulfing(const Candle& b1, const Candle& b2) { return engulfing_rule(b1, b2); }

}  // namespace

FactoryResult build_Engulfing(const Params& p) { return build_pattern<&engulfing>(p); }

}  // namespace zk
