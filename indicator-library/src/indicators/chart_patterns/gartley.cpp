#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

// B retraces about 0.618 of XA, and D about 0.786 of it.
constexpr XabcdBands kGartley{{0.55, 0.7}, {0.382, 0.886}, {1.13, 1.618}, {0.74, 0.84}};

}  // namespace

FactoryResult build_Gartley(const Params& p) { return build_xabcd_pattern<kGartley>(p); }

}  // namespace zk
