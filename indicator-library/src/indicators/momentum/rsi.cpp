/*
 * Exposes the shared RSI block as a kind with one unsigned length.
 */
#include "blocks/rsi.hpp"
#include "kind_builders.hpp"

namespace zk {

FactoryResult build_Rsi(const Params& p) { return build_with<Usize>(p, &Rsi::create); }

}  // namespace zk
