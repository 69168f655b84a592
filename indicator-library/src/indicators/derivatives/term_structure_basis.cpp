#include "derivatives/tick_formula.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The futures price over the index, as a fraction of the index.
double term_structure_basis(const DerivativesTick& t) { return (t.futures_price - t.index_price) / t.index_price; }

}  // namespace

FactoryResult build_TermStructureBasis(const Params& p) { return build_tick_formula<&term_structure_basis>(p); }

}  // namespace zk
