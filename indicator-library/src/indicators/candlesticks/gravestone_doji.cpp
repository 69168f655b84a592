#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A doji at the bottom of its range under a long upper shadow.
double gravestone_doji(const Candle& b) {
  const double range = candle_range(b);
  return is_doji(b) && lower_shadow(b) <= 0.1 * range && upper_shadow(b) >= 0.5 * range ? -1.0 : 0.0;
}

}  // namespace

FactoryResult build_GravestoneDoji(const Params& p) { return build_pattern<&gravestone_doji>(p); }

}  // namespace zk
