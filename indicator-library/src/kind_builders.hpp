#pragma once

#include "params.hpp"

// Declares build_<Kind> for every row of the kind table, so that a kind's file
// and the table agree on the recipe's signature.
namespace zk {
#define ZK_KIND(name, input) FactoryResult build_##name(const Params& p);
#define ZK_ALIAS(name, target)
#include "kinds.def"
#undef ZK_KIND
#undef ZK_ALIAS
}  // namespace zk
