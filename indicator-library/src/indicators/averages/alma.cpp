#include <cmath>
#include <vector>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The Arnaud Legoux average: a Gaussian-weighted window whose peak sits at
// offset × (p - 1) from the oldest close, with width p / sigma. The weights
// are normalised once at construction.
class Alma {
 public:
  static Result<Alma, IndicatorError> create(std::size_t period, double offset, double sigma) {
    if (auto e = check_period(period)) return *e;
    if (!(offset >= 0.0 && offset <= 1.0)) {
      return IndicatorError::invalid_period("ALMA offset must be a finite value in [0, 1]");
    }
    if (!finite_positive(sigma)) return IndicatorError::invalid_period("ALMA sigma must be a finite positive value");
    return Alma(period, offset, sigma);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    if (!closes_.full()) return std::nullopt;
    double sum = 0.0;
    for (std::size_t i = 0; i < weights_.size(); ++i) sum = weights_[i] * closes_[i] + sum;
    return sum;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  Alma(std::size_t period, double offset, double sigma) : closes_(period) {
    const double p = static_cast<double>(period);
    const double m = (p + (-1.0)) * offset;
    const double s = p / sigma;
    const double c = (s + s) * s;
    weights_.reserve(period);
    double total = -0.0;
    for (std::size_t i = 0; i < period; ++i) {
      const double d = static_cast<double>(i) - m;
      weights_.push_back(std::exp(((-d) * d) / c));
      total = total + weights_.back();
    }
    for (double& w : weights_) w = w / total;
  }

  std::vector<double> weights_;  // weight i applies to the i-th oldest close
  RingWindow<double> closes_;
};

}  // namespace

FactoryResult build_Alma(const Params& p) { return build_with<Usize, F64, F64>(p, &Alma::create); }

}  // namespace zk
