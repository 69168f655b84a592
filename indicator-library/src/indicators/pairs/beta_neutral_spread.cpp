#include "kind_builders.hpp"
#include "pairs/pair_statistic.hpp"

namespace zk {
namespace {

// The residual of the step's close from the window's regression line of the
// close on the reference; c minus the mean close when the reference does not
// vary (the slope is then 0).
double beta_neutral_spread(const PairMoments& m, const PricePair& p, double) {
  const double beta = m.slope_x_on_y();
  const double alpha = m.mean_x() - m.mean_y() * beta;
  return p.close - (p.reference * beta + alpha);
}

}  // namespace

FactoryResult build_BetaNeutralSpread(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return PairStatistic<PairSeries::Prices, &beta_neutral_spread>::create(period,
                                                                           "beta-neutral spread needs period >= 2");
  });
}

}  // namespace zk
