/*
 * Registers the relative vigor kind, built from one period parameter.
 */
#include "oscillators/rvi.hpp"

#include "kind_builders.hpp"

namespace zk {

FactoryResult build_Rvi(const Params& p) { return build_with<Usize>(p, &Rvi::create); }

}  // namespace zk
