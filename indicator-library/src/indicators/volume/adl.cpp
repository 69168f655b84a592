/*
 * Makes the accumulation/distribution line `Adl` available to the factory as a kind.
 */
#include "volume/adl.hpp"

#include "kind_builders.hpp"

namespace zk {

// `Adl{}` has no checks of its own, so it is wrapped as a success.
FactoryResult build_Adl(const Params& p) { return p.finish(Result<Adl, IndicatorError>(Adl{})); }

}  // namespace zk
