#include <cmath>

#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// How far apart advancers and decliners are, whichever side leads.
double absolute_breadth(const BreadthTerms& t) { return std::fabs(t.net_advances()); }

}  // namespace

FactoryResult build_AbsoluteBreadthIndex(const Params& p) { return build_section_formula<&absolute_breadth>(p); }

}  // namespace zk
