#include <algorithm>

#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Volume of the advancers over the volume of the decliners. The down volume
// is floored at 1 rather than tested for zero, so any down volume below 1
// divides as 1: the ratio is in the units of the volumes.
double up_down_volume_ratio(const BreadthTerms& t) { return t.up_volume / std::max(t.down_volume, 1.0); }

}  // namespace

FactoryResult build_UpDownVolumeRatio(const Params& p) { return build_section_formula<&up_down_volume_ratio>(p); }

}  // namespace zk
