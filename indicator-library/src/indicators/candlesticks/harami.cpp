/*
 * Two-bar harami pattern kind, scored entirely by harami_rule from the shared pattern terms.
 */
#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

double harami(const Candle& b1, const Candle& b2) { return harami_rule(b1, b2); }

}  // namespace

FactoryResult build_Harami(const Params& p) { return build_pattern<&harami>(p); }

}  // namespace zk
