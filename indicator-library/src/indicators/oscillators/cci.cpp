/*
 * Registers the commodity channel index kind, built from one period parameter.
 */
#include "oscillators/cci.hpp"

#include "kind_builders.hpp"

namespace zk {

FactoryResult build_Cci(const Params& p) { return build_with<Usize>(p, &Cci::create); }

}  // namespace zk
