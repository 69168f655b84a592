#include "kind_builders.hpp"
#include "pairs/pair_statistic.hpp"

namespace zk {
namespace {

double covariance(const PairMoments& m, const PricePair&, double) { return m.covariance(); }

}  // namespace

// The population covariance of the one-step changes of the close and of the
// reference over the window.
FactoryResult build_RollingCovariance(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return PairStatistic<PairSeries::Changes, &covariance>::create(period, "rolling covariance needs period >= 2");
  });
}

}  // namespace zk
