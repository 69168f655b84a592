/*
 * Validates the fast and slow lengths, builds their exponential pair and wraps it as a Ppo; the
 * factory reads two unsigned parameters.
 */
#include "momentum/ppo.hpp"

#include "kind_builders.hpp"

namespace zk {

Result<Ppo, IndicatorError> Ppo::create(std::size_t fast, std::size_t slow) {
  if (auto e = check_fast_slow(fast, slow, "PPO fast period must be < slow period")) return *e;
  auto averages = EmaPair::create(fast, slow);
  if (!averages) return averages.error();
  return Ppo(*averages);
}

FactoryResult build_Ppo(const Params& p) { return build_with<Usize, Usize>(p, &Ppo::create); }

}  // namespace zk
