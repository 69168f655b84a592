#include "blocks/candle_pattern.hpp"
#include "blocks/candle_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// How much longer the upper shadow is than the lower, as a fraction of the
// range, in [-1, 1]; 0 for a flat bar.
double wick_ratio(const Candle& b) {
  const double range = candle_range(b);
  return range == 0.0 ? 0.0 : (upper_shadow(b) - lower_shadow(b)) / range;
}

}  // namespace

FactoryResult build_WickRatio(const Params& p) { return build_pattern<&wick_ratio>(p); }

}  // namespace zk
