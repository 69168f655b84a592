#include "blocks/candle_pattern.hpp"
#include "blocks/candle_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The mean of the bar's four prices, added open to close.
double avg_price(const Candle& b) { return (((b.open + b.high) + b.low) + b.close) * 0.25; }

}  // namespace

FactoryResult build_AvgPrice(const Params& p) { return build_pattern<&avg_price>(p); }

}  // namespace zk
