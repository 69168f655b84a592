#include "blocks/candle_pattern.hpp"
#include "blocks/candle_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The range as a fraction of the close; 0 at a zero close.
double high_low_range(const Candle& b) { return b.close == 0.0 ? 0.0 : candle_range(b) / b.close; }

}  // namespace

FactoryResult build_HighLowRange(const Params& p) { return build_pattern<&high_low_range>(p); }

}  // namespace zk
