#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Three dojis; the middle one's body midpoint below both others gives +1,
// above both -1.
double tristar(const Candle& b1, const Candle& b2, const Candle& b3) {
  if (!(is_doji(b1) && is_doji(b2) && is_doji(b3))) return 0.0;
  const double m1 = body_midpoint(b1);
  const double m2 = body_midpoint(b2);
  const double m3 = body_midpoint(b3);
  return pattern_sign(m1 > m2 && m3 > m2, m2 > m1 && m2 > m3);
}

}  // namespace

FactoryResult build_Tristar(const Params& p) { return build_pattern<&tristar>(p); }

}  // namespace zk
