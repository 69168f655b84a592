#include <functional>

#include "candlesticks/range_line.hpp"
#include "kind_builders.hpp"

namespace zk {

// A bar whose range falls short of the mean of the five ranges before it, with
// a body of at least half that range.
FactoryResult build_ShortLine(const Params& p) {
  return p.finish(Result<RangeLine<std::less<>>, IndicatorError>(RangeLine<std::less<>>{}));
}

}  // namespace zk
