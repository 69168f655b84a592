/*
 * Builds the rounded-top detector from one period; it reads -1 after closes fall below a
 * mid-window high, and a period below 5 gets this kind's own message.
 */
#include "chart_patterns/rounded_turn.hpp"

namespace zk {

FactoryResult build_DumplingTop(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return RoundedTurn<true>::create(period, "dumpling top needs period >= 5");
  });
}

}  // namespace zk
