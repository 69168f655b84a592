#include "blocks/hull_average.hpp"
#include "averages/wma.hpp"
#include "kind_builders.hpp"

namespace zk {

// The Hull average on weighted stages.
FactoryResult build_Hma(const Params& p) { return build_with<Usize>(p, &HullAverage<Wma>::create); }

}  // namespace zk
