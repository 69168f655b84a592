#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

// B beyond A and C beyond X; D turns back near A.
constexpr XabcdBands kShark{{1.13, 1.618}, {1.618, 2.24}, {0.382, 0.886}, {0.886, 1.13}};

}  // namespace

FactoryResult build_Shark(const Params& p) { return build_xabcd_pattern<kShark>(p); }

}  // namespace zk
