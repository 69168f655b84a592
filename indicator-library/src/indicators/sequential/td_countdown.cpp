#include "kind_builders.hpp"
#include "sequential/td_sequence.hpp"

namespace zk {

// The countdown count of the current setup direction, counting every bar
// whose close reaches the low (high) of the bar C back.
FactoryResult build_TdCountdown(const Params& p) {
  return build_with<Usize, Usize, Usize, Usize>(p, &TdSequence<CountdownBars::Close>::create);
}

}  // namespace zk
