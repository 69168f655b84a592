#include <cmath>

#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Two bearish bars closing at nearly the same price: within 5 % of the mean
// of their ranges.
double matching_low(const Candle& b1, const Candle& b2) {
  const double mean_range = price_midpoint(candle_range(b1), candle_range(b2));
  return bearish(b1) && bearish(b2) && std::fabs(b2.close - b1.close) <= mean_range * 0.05 ? 1.0 : 0.0;
}

}  // namespace

FactoryResult build_MatchingLow(const Params& p) { return build_pattern<&matching_low>(p); }

}  // namespace zk
