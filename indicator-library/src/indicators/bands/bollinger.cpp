/*
 * Builds and steps the Bollinger core: create checks N and k before making the rolling moments,
 * and push feeds finite closes in and, once the window is full, stores and returns the four lines.
 */
#include "bands/bollinger.hpp"

#include "kind_builders.hpp"

namespace zk {

Result<BollingerBands, IndicatorError> BollingerBands::create(std::size_t period, double multiplier) {
  if (auto e = check_period(period)) return *e;
  if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
  auto moments = RollingMoments::create(period);
  if (!moments) return moments.error();
  return BollingerBands(std::move(*moments), multiplier);
}

std::optional<BollingerValues> BollingerBands::push(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  moments_.push(x);
  if (!moments_.full()) return std::nullopt;
  const double mean = moments_.mean();
  // The population variance divides by N: closes 1, 2, 3, 4 have mean 2.5 and variance 5 / 4 =
  // 1.25.
  const double sd = std::sqrt(moments_.population_variance());
  const double band = multiplier_ * sd;
  last_ = {mean + band, mean, mean - band, sd};
  return last_;
}

FactoryResult build_BollingerBands(const Params& p) {
  return build_with<Usize, F64>(p, &BollingerBands::create);
}

}  // namespace zk
