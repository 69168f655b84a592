#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// An inside bar and the bar that breaks out of it on both ends: a break to
// the downside reads as a false move and gives +1, a break upwards -1.
double hikkake(const Candle& b1, const Candle& b2, const Candle& b3) {
  if (!inside_bar(b1, b2)) return 0.0;
  return pattern_sign(b3.high < b2.high && b3.low < b2.low, b3.high > b2.high && b3.low > b2.low);
}

}  // namespace

FactoryResult build_Hikkake(const Params& p) { return build_pattern<&hikkake>(p); }

}  // namespace zk
