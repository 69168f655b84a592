#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The hikkake whose breakout bar already closes back inside the inside bar's
// range.
double hikkake_modified(const Candle& b1, const Candle& b2, const Candle& b3) {
  if (!inside_bar(b1, b2)) return 0.0;
  return pattern_sign(b3.high < b2.high && b3.low < b2.low && b3.close > b2.low,
                      b3.high > b2.high && b3.low > b2.low && b3.close < b2.high);
}

}  // namespace

FactoryResult build_HikkakeModified(const Params& p) { return build_pattern<&hikkake_modified>(p); }

}  // namespace zk
