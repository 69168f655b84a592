#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Long over short positions; 0 while nobody is short.
double long_short_ratio(const DerivativesTick& t) { return t.short_size == 0.0 ? 0.0 : t.long_size / t.short_size; }

}  // namespace

FactoryResult build_LongShortRatio(const Params& p) { return build_tick_formula<&long_short_ratio>(p); }

}  // namespace zk
