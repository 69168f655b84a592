/*
 * Bollinger bands over a fixed window: push keeps sums of each value's offset from a shift, adding
 * the new value and removing the one dropped, and once full returns mean ± multiplier × population
 * standard deviation.
 */
#include "bollinger.hpp"

#include "kind_builders.hpp"

namespace zk {

Result<BollingerBands, IndicatorError> BollingerBands::create(std::size_t period, double multiplier) {
  if (auto e = check_period(period)) return *e;
  if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
  return BollingerBands(period, multiplier);
}

std::optional<BollingerValues> BollingerBands::push(double x) {
  // A non-finite input is dropped before it touches the window or the sums.
  if (!std::isfinite(x)) return std::nullopt;
  if (auto o = window_.push(x)) {
    const double d = *o - shift_;
    s1_ = s1_ - d;
    s2_ = s2_ - d * d;
  }
  if (!shift_set_) {
    shift_ = x;
    shift_set_ = true;
  }
  const double d = x - shift_;
  s1_ = d + s1_;
  s2_ = d * d + s2_;
  // Every capacity pushes the shift moves to the window mean and the sums are rebuilt, so offsets
  // stay small and the running sums cannot drift.
  if (++pushes_ >= window_.capacity()) {
    double sum = 0.0;
    window_.for_each([&](double v) { sum = sum + v; });
    shift_ = sum / static_cast<double>(window_.size());
    s1_ = 0.0;
    s2_ = 0.0;
    window_.for_each([&](double v) {
      const double dv = v - shift_;
      s1_ = dv + s1_;
      s2_ = dv * dv + s2_;
    });
    pushes_ = 0;
  }
  if (!window_.full()) return std::nullopt;
  const double n = static_cast<double>(window_.capacity());
  const double m = s1_ / n;
  const double mean = shift_ + m;
  double variance = s2_ / n - m * m;
  // Rounding can leave the variance slightly negative, and NaN fails the test too; both clamp to
  // 0.
  if (!(variance >= 0.0)) variance = 0.0;
  const double sd = std::sqrt(variance);
  const double band = multiplier_ * sd;
  last_ = {mean + band, mean, mean - band, sd};
  return last_;
}

FactoryResult build_BollingerBands(const Params& p) {
  return build_with<Usize, F64>(p, &BollingerBands::create);
}

}  // namespace zk
