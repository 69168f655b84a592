#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The inverted hammer's shape read as a warning: no trend decides between the
// two.
double shooting_star(const Candle& b) { return inverted_hammer_shape(b) ? -1.0 : 0.0; }

}  // namespace

FactoryResult build_ShootingStar(const Params& p) { return build_pattern<&shooting_star>(p); }

}  // namespace zk
