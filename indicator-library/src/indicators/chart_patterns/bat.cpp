#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

constexpr XabcdBands kBat{{0.382, 0.5}, {0.382, 0.886}, {1.618, 2.618}, {0.84, 0.93}};

double bat(Pivots p) { return xabcd_pattern(p, kBat); }

}  // namespace

FactoryResult build_Bat(const Params& p) { return build_swing_pattern<5, &bat>(p); }

}  // namespace zk
