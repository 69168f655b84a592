#include <functional>

#include "candlesticks/range_line.hpp"
#include "kind_builders.hpp"

namespace zk {

// A bar whose range exceeds the mean of the five ranges before it, with a body
// of at least half that range.
FactoryResult build_LongLine(const Params& p) {
  return p.finish(Result<RangeLine<std::greater<>>, IndicatorError>(RangeLine<std::greater<>>{}));
}

}  // namespace zk
