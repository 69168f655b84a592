#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A long-legged doji whose body sits near the middle of the range: its
// midpoint between 40 % and 60 % of the way up, both ends included. The
// division is safe, since a doji has a positive range.
double rickshaw_man(const Candle& b) {
  if (!long_legged_shape(b)) return 0.0;
  const double position = (body_midpoint(b) - b.low) / candle_range(b);
  return position >= 0.4 && position <= 0.6 ? 1.0 : 0.0;
}

}  // namespace

FactoryResult build_RickshawMan(const Params& p) { return build_pattern<&rickshaw_man>(p); }

}  // namespace zk
