#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The third bar opens inside the second body and closes inside the first.
double two_crows(const Candle& b1, const Candle& b2, const Candle& b3) {
  return two_crows_setup(b1, b2) && bearish(b3) && b2.close < b3.open && b3.open < b2.open &&
                 b1.open < b3.close && b3.close < b1.close
             ? -1.0
             : 0.0;
}

}  // namespace

FactoryResult build_TwoCrows(const Params& p) { return build_pattern<&two_crows>(p); }

}  // namespace zk
