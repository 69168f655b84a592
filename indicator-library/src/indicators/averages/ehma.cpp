#include "averages/ema.hpp"
#include "blocks/hull_average.hpp"
#include "kind_builders.hpp"

namespace zk {

// The Hull construction on exponential stages.
FactoryResult build_Ehma(const Params& p) { return build_with<Usize>(p, &HullAverage<Ema>::create); }

}  // namespace zk
