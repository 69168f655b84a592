#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

constexpr XabcdBands kButterfly{{0.74, 0.84}, {0.382, 0.886}, {1.618, 2.618}, {1.27, 1.618}};

double butterfly(Pivots p) { return xabcd_pattern(p, kButterfly); }

}  // namespace

FactoryResult build_Butterfly(const Params& p) { return build_swing_pattern<5, &butterfly>(p); }

}  // namespace zk
