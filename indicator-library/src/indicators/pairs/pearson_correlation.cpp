#include "kind_builders.hpp"
#include "pairs/pair_statistic.hpp"

namespace zk {

// The correlation of the close and the reference over the window, in price
// levels.
FactoryResult build_PearsonCorrelation(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return PairStatistic<PairSeries::Prices, &pair_correlation>::create(period, "pearson correlation needs period >= 2");
  });
}

}  // namespace zk
