#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// How far `price` lies above `base`, as a fraction of `base`. Every base here
// is a validated positive price, so the division needs no test.
double premium(double price, double base) { return (price - base) / base; }

// The perpetual's mark over the index: `FundingBasis` and
// `PerpetualPremiumIndex` are two names for it.
double mark_premium(const DerivativesTick& t) { return premium(t.mark_price, t.index_price); }
double term_structure_basis(const DerivativesTick& t) { return premium(t.futures_price, t.index_price); }
double calendar_spread(const DerivativesTick& t) { return premium(t.futures_price, t.mark_price); }

}  // namespace

FactoryResult build_FundingBasis(const Params& p) { return build_tick_formula<&mark_premium>(p); }
FactoryResult build_PerpetualPremiumIndex(const Params& p) { return build_tick_formula<&mark_premium>(p); }
FactoryResult build_TermStructureBasis(const Params& p) { return build_tick_formula<&term_structure_basis>(p); }
FactoryResult build_CalendarSpread(const Params& p) { return build_tick_formula<&calendar_spread>(p); }

}  // namespace zk
