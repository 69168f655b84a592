/*
 * Builds the pattern indicator whose value is each candle's typical price.
 */
#include "blocks/candle_pattern.hpp"
#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"

namespace zk {

FactoryResult build_TypicalPrice(const Params& p) { return build_pattern<&typical_price>(p); }

}  // namespace zk
