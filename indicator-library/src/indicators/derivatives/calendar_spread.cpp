#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The futures price over the perpetual's mark price, as a fraction of the mark.
double calendar_spread(const DerivativesTick& t) { return (t.futures_price - t.mark_price) / t.mark_price; }

}  // namespace

FactoryResult build_CalendarSpread(const Params& p) { return build_tick_formula<&calendar_spread>(p); }

}  // namespace zk
