#include "breadth/breadth_terms.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Up volume less down volume, summed over the series.
double net_volume(const BreadthTerms& t) { return t.up_volume - t.down_volume; }

}  // namespace

FactoryResult build_AdVolumeLine(const Params& p) { return build_section_total<&net_volume>(p); }

}  // namespace zk
