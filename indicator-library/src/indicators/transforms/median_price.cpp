/*
 * Turns each candle into the midpoint of its high and low through the shared pattern builder.
 */
#include "blocks/candle_pattern.hpp"
#include "blocks/midpoint.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

double median_price(const Candle& b) { return price_midpoint(b.high, b.low); }

}  // namespace

FactoryResult build_MedianPrice(const Params& p) { return build_pattern<&median_price>(p); }

}  // namespace zk
