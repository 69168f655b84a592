#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

constexpr double kMaxBody = 0.3;  // of the range

// A small body with shadows of at least twice its length on both sides; the
// bar's colour gives the sign, so a bar with no body is none.
double spinning_top(const Candle& b) {
  const double range = candle_range(b);
  const double body = candle_body(b);
  if (!(range > 0.0 && b.close != b.open && body <= kMaxBody * range && upper_shadow(b) >= body + body &&
        lower_shadow(b) >= body + body))
    return 0.0;
  return pattern_sign(bullish(b), bearish(b));
}

}  // namespace

FactoryResult build_SpinningTop(const Params& p) { return build_pattern<&spinning_top>(p); }

}  // namespace zk
