#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Three soldiers losing strength: shrinking bodies and a last bar with an
// upper shadow at least as long as the second's.
double advance_block(const Candle& b1, const Candle& b2, const Candle& b3) {
  const double upper3 = b3.high - b3.close;
  return three_soldiers(b1, b2, b3) && candle_body(b1) > candle_body(b2) && candle_body(b2) > candle_body(b3) &&
                 upper3 > 0.0 && upper3 >= b2.high - b2.close
             ? -1.0
             : 0.0;
}

}  // namespace

FactoryResult build_AdvanceBlock(const Params& p) { return build_pattern<&advance_block>(p); }

}  // namespace zk
