#include "candlesticks/pattern_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A body of at least 70 % of the range with no shadow at the opening end.
double opening_marubozu(const Candle& b) { return opens_at_extreme(b, 0.7); }

}  // namespace

FactoryResult build_OpeningMarubozu(const Params& p) { return build_pattern<&opening_marubozu>(p); }

}  // namespace zk
