#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// 1 for every doji, wherever its body sits in the range: the shape has no
// direction.
double doji(const Candle& b) { return is_doji(b) ? 1.0 : 0.0; }

}  // namespace

FactoryResult build_Doji(const Params& p) { return build_pattern<&doji>(p); }

}  // namespace zk
