#include "blocks/candle_pattern.hpp"
#include "blocks/candle_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The bar's change as a fraction of its open; 0 at a zero open.
double close_vs_open(const Candle& b) { return b.open == 0.0 ? 0.0 : (b.close - b.open) / b.open; }

}  // namespace

FactoryResult build_CloseVsOpen(const Params& p) { return build_pattern<&close_vs_open>(p); }

}  // namespace zk
