#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Advancers less decliners.
double tick_index(const BreadthTerms& t) { return t.net_advances(); }

}  // namespace

FactoryResult build_TickIndex(const Params& p) { return build_section_formula<&tick_index>(p); }

}  // namespace zk
