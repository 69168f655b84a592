#include "kind_builders.hpp"
#include "sequential/td_sequence.hpp"

namespace zk {

// The countdown with the stricter bars: the close must also move past the
// previous close, and the bar's low (high) reach the previous bar's.
FactoryResult build_TdCombo(const Params& p) {
  return build_with<Usize, Usize, Usize, Usize>(p, &TdSequence<CountdownBars::Combo>::create);
}

}  // namespace zk
