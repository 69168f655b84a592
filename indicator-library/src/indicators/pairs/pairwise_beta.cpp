#include "kind_builders.hpp"
#include "pairs/pair_statistic.hpp"

namespace zk {

// The beta of the close's log returns on the reference's over the window.
FactoryResult build_PairwiseBeta(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return PairStatistic<PairSeries::LogReturns, &pair_beta>::create(period, "pairwise beta needs period >= 2");
  });
}

}  // namespace zk
