#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

// B at about 0.786 of XA, and D beyond X, 1.27 to 1.618 of XA from A.
constexpr XabcdBands kButterfly{{0.74, 0.84}, {0.382, 0.886}, {1.618, 2.618}, {1.27, 1.618}};

}  // namespace

FactoryResult build_Butterfly(const Params& p) { return build_xabcd_pattern<kButterfly>(p); }

}  // namespace zk
