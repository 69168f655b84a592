#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

constexpr XabcdBands kGartley{{0.55, 0.7}, {0.382, 0.886}, {1.13, 1.618}, {0.74, 0.84}};

double gartley(Pivots p) { return xabcd_pattern(p, kGartley); }

}  // namespace

FactoryResult build_Gartley(const Params& p) { return build_swing_pattern<5, &gartley>(p); }

}  // namespace zk
