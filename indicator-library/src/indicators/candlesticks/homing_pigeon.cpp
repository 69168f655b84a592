#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A shorter bearish body inside a bearish body.
double homing_pigeon(const Candle& b1, const Candle& b2) {
  return bearish(b1) && b2.close >= b1.close && bearish(b2) && b2.open <= b1.open &&
                 (b1.open - b1.close) > (b2.open - b2.close)
             ? 1.0
             : 0.0;
}

}  // namespace

FactoryResult build_HomingPigeon(const Params& p) { return build_pattern<&homing_pigeon>(p); }

}  // namespace zk
