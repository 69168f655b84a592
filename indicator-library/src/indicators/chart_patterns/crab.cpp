#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

constexpr XabcdBands kCrab{{0.382, 0.618}, {0.382, 0.886}, {2.24, 3.618}, {1.55, 1.65}};

double crab(Pivots p) { return xabcd_pattern(p, kCrab); }

}  // namespace

FactoryResult build_Crab(const Params& p) { return build_swing_pattern<5, &crab>(p); }

}  // namespace zk
