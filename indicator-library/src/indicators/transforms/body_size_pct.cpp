#include "blocks/candle_pattern.hpp"
#include "blocks/candle_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The body as a fraction of the range (not a percentage); 0 for a flat bar.
double body_size_pct(const Candle& b) {
  const double range = candle_range(b);
  return range == 0.0 ? 0.0 : candle_body(b) / range;
}

}  // namespace

FactoryResult build_BodySizePct(const Params& p) { return build_pattern<&body_size_pct>(p); }

}  // namespace zk
