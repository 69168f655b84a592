#include "kind_builders.hpp"
#include "pairs/pair_statistic.hpp"

namespace zk {

// The least-squares slope of the close on the reference over the window, in
// price levels.
FactoryResult build_Beta(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return PairStatistic<PairSeries::Prices, &pair_beta>::create(period, "beta needs period >= 2");
  });
}

}  // namespace zk
