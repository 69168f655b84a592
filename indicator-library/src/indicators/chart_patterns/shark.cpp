#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

constexpr XabcdBands kShark{{1.13, 1.618}, {1.618, 2.24}, {0.382, 0.886}, {0.886, 1.13}};

double shark(Pivots p) { return xabcd_pattern(p, kShark); }

}  // namespace

FactoryResult build_Shark(const Params& p) { return build_swing_pattern<5, &shark>(p); }

}  // namespace zk
