#include "chart_patterns/harmonic.hpp"

namespace zk {
namespace {

// A shallow B (at most half of XA), and D deep, about 0.886 of it.
constexpr XabcdBands kBat{{0.382, 0.5}, {0.382, 0.886}, {1.618, 2.618}, {0.84, 0.93}};

}  // namespace

FactoryResult build_Bat(const Params& p) { return build_xabcd_pattern<kBat>(p); }

}  // namespace zk
