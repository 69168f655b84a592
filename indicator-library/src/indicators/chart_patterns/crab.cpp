#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

// The longest CD of the family: D about 1.618 of XA from A.
constexpr XabcdBands kCrab{{0.382, 0.618}, {0.382, 0.886}, {2.24, 3.618}, {1.55, 1.65}};

}  // namespace

FactoryResult build_Crab(const Params& p) { return build_xabcd_pattern<kCrab>(p); }

}  // namespace zk
