#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The percentage of members flagged bullish. No input form sets the flag,
// so this is 0 on every cross-section.
double bullish_percent(const BreadthTerms& t) { return t.percent_of_members(t.flagged_bullish); }

}  // namespace

FactoryResult build_BullishPercentIndex(const Params& p) { return build_section_formula<&bullish_percent>(p); }

}  // namespace zk
