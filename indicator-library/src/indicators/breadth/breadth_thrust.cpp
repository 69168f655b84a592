#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The share of the movers that advanced (0 when none moved), averaged over
// the last N cross-sections.
double advancing_share(const BreadthTerms& t) { return t.adv() / t.movers_or_one(); }

}  // namespace

FactoryResult build_BreadthThrust(const Params& p) { return build_smoothed_section<&advancing_share>(p); }

}  // namespace zk
