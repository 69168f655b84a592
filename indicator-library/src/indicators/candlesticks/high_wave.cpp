#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Long shadows on both sides, each at least 40 % of the range, whatever the
// body.
double high_wave(const Candle& b) {
  const double range = candle_range(b);
  return range > 0.0 && upper_shadow(b) >= 0.4 * range && lower_shadow(b) >= 0.4 * range ? 1.0 : 0.0;
}

}  // namespace

FactoryResult build_HighWave(const Params& p) { return build_pattern<&high_wave>(p); }

}  // namespace zk
