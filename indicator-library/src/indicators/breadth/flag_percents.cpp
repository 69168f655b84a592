#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The percentages of members flagged above their moving average and flagged
// bullish. No input form sets either flag, so both are 0 on every
// cross-section; they are kept as the kinds' rules state them.
double percent_above_ma(const BreadthTerms& t) { return t.percent_of_members(t.flagged_above_ma); }
double bullish_percent(const BreadthTerms& t) { return t.percent_of_members(t.flagged_bullish); }

}  // namespace

FactoryResult build_PercentAboveMa(const Params& p) { return build_section_formula<&percent_above_ma>(p); }
FactoryResult build_BullishPercentIndex(const Params& p) { return build_section_formula<&bullish_percent>(p); }

}  // namespace zk
