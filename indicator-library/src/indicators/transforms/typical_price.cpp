#include "blocks/candle_pattern.hpp"
#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

double typical_price_of(const Candle& b) { return typical_price(b.high, b.low, b.close); }

}  // namespace

FactoryResult build_TypicalPrice(const Params& p) { return build_pattern<&typical_price_of>(p); }

}  // namespace zk
