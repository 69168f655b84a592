#include <algorithm>
#include <limits>

#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Up volume less down volume as a share of all the volume traded, summed over
// the series; a cross-section that traded nothing adds 0.
double net_volume_share(const BreadthTerms& t) {
  return (t.up_volume - t.down_volume) / std::max(t.total_volume, std::numeric_limits<double>::min());
}

}  // namespace

FactoryResult build_CumulativeVolumeIndex(const Params& p) { return build_section_total<&net_volume_share>(p); }

}  // namespace zk
