/*
 * Builds the rounded-bottom detector from one period; it reads +1 after closes rise above a
 * mid-window low and the window's first close.
 */
#include "chart_patterns/rounded_turn.hpp"

namespace zk {

FactoryResult build_FryPanBottom(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return RoundedTurn<false>::create(period, "frying pan bottom needs period >= 5");
  });
}

}  // namespace zk
