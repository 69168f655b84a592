#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The hammer's shape read as a warning: no trend decides between the two.
double hanging_man(const Candle& b) { return hammer_shape(b) ? -1.0 : 0.0; }

}  // namespace

FactoryResult build_HangingMan(const Params& p) { return build_pattern<&hanging_man>(p); }

}  // namespace zk
