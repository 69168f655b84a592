#include "kind_builders.hpp"
#include "pairs/pair_statistic.hpp"

namespace zk {
namespace {

// The mean close above the risk-free level rf per unit of beta to the
// reference; 0 when the reference does not vary or the beta is exactly 0.
double treynor_ratio(const PairMoments& m, const PricePair&, double rf) {
  const double v = m.variance_y();
  if (v == 0.0) return 0.0;
  const double beta = m.covariance() / v;
  if (beta == 0.0) return 0.0;
  return (m.mean_x() - rf) / beta;
}

}  // namespace

FactoryResult build_TreynorRatio(const Params& p) {
  return build_with<Usize, F64>(p, [](std::size_t period, double rf) {
    return PairStatistic<PairSeries::Prices, &treynor_ratio>::create(period, "treynor ratio needs period >= 2", rf);
  });
}

}  // namespace zk
