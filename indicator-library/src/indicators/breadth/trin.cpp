#include <algorithm>

#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The advance-decline ratio over the up-down volume ratio, both volumes
// floored at 1.
double trin(const BreadthTerms& t) {
  return (t.adv() / t.decliners_or_one()) / (std::max(t.up_volume, 1.0) / std::max(t.down_volume, 1.0));
}

}  // namespace

FactoryResult build_Trin(const Params& p) { return build_section_formula<&trin>(p); }

}  // namespace zk
