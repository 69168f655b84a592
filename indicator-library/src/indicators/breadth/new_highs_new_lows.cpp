#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Members at a new high less members at a new low.
double new_highs_less_lows(const BreadthTerms& t) { return t.highs() - t.lows(); }

}  // namespace

FactoryResult build_NewHighsNewLows(const Params& p) { return build_section_formula<&new_highs_less_lows>(p); }

}  // namespace zk
