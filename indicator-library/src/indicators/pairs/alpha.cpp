#include "kind_builders.hpp"
#include "pairs/pair_statistic.hpp"

namespace zk {
namespace {

// The mean close beyond what the window's beta to the reference and the
// risk-free level rf explain: mean_c - (beta (mean_r - rf) + rf).
double alpha(const PairMoments& m, const PricePair&, double rf) {
  if (m.variance_y() == 0.0) return m.mean_x() - rf;
  const double beta = m.slope_x_on_y();
  return m.mean_x() - (beta * (m.mean_y() - rf) + rf);
}

}  // namespace

FactoryResult build_Alpha(const Params& p) {
  return build_with<Usize, F64>(p, [](std::size_t period, double rf) {
    return PairStatistic<PairSeries::Prices, &alpha>::create(period, "alpha needs period >= 2", rf);
  });
}

}  // namespace zk
