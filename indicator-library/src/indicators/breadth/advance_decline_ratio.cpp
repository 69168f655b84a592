#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Advancers per decliner; with no decliner, the advancers themselves.
double advance_decline_ratio(const BreadthTerms& t) { return t.adv() / t.decliners_or_one(); }

}  // namespace

FactoryResult build_AdvanceDeclineRatio(const Params& p) { return build_section_formula<&advance_decline_ratio>(p); }

}  // namespace zk
