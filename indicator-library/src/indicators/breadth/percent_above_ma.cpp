#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The percentage of members flagged above their moving average. No input
// form sets the flag, so this is 0 on every cross-section.
double percent_above_ma(const BreadthTerms& t) { return t.percent_of_members(t.flagged_above_ma); }

}  // namespace

FactoryResult build_PercentAboveMa(const Params& p) { return build_section_formula<&percent_above_ma>(p); }

}  // namespace zk
