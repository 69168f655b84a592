#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The advance-decline line: advancers less decliners, summed over the series.
double net_advances(const BreadthTerms& t) { return t.net_advances(); }

}  // namespace

FactoryResult build_AdvanceDecline(const Params& p) { return build_section_total<&net_advances>(p); }

}  // namespace zk
