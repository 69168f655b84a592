#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The premium of the mark price over the index, as a fraction of the index;
// `FundingBasis` and `PerpetualPremiumIndex` are two names for it. The index
// is a validated positive price, so the division needs no test.
double mark_premium(const DerivativesTick& t) { return (t.mark_price - t.index_price) / t.index_price; }

}  // namespace

FactoryResult build_FundingBasis(const Params& p) { return build_tick_formula<&mark_premium>(p); }
FactoryResult build_PerpetualPremiumIndex(const Params& p) { return build_tick_formula<&mark_premium>(p); }

}  // namespace zk
