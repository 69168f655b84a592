#include "blocks/candle_pattern.hpp"
#include "blocks/candle_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The mean of high, low and the close counted twice.
double weighted_close(const Candle& b) { return ((b.high + b.low) + (b.close + b.close)) * 0.25; }

}  // namespace

FactoryResult build_WeightedClose(const Params& p) { return build_pattern<&weighted_close>(p); }

}  // namespace zk
