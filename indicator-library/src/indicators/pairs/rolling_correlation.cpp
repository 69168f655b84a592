#include "kind_builders.hpp"
#include "pairs/pair_statistic.hpp"

namespace zk {

// The correlation of the one-step changes of the close and of the reference
// over the window.
FactoryResult build_RollingCorrelation(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return PairStatistic<PairSeries::Changes, &pair_correlation>::create(period, "rolling correlation needs period >= 2");
  });
}

}  // namespace zk
