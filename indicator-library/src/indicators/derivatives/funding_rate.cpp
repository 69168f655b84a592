/*
 * Reports each derivatives tick's funding rate unchanged, through the shared tick-formula builder.
 */
#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

double funding_rate(const DerivativesTick& t) { return t.funding_rate; }

}  // namespace

FactoryResult build_FundingRate(const Params& p) { return build_tick_formula<&funding_rate>(p); }

}  // namespace zk
