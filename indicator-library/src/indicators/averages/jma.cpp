#include <algorithm>
#include <cmath>
#include <cstdint>

#include "indicator.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A three-stage adaptive smoother with a phase and a power: an exponential
// stage e0, a detrending stage d0 shifted by the phase ratio, and a final
// stage d1 that pulls the value toward their sum. It gives the close itself
// at the first update. No fused operations.
class Jma {
 public:
  static Result<Jma, IndicatorError> create(std::size_t period, double phase, std::uint32_t power) {
    if (auto e = check_period(period)) return *e;
    if (!std::isfinite(phase)) return IndicatorError::invalid_period("JMA phase must be a finite value");
    if (power < 1 || power > 4) return IndicatorError::invalid_period("JMA power must be in 1..=4");
    return Jma(period, phase, power);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (!value_) {
      e0_ = *x;
      return kept(value_, *x);
    }
    const double prev = *value_;
    e0_ = e0_ * alpha_ + *x * (1.0 - alpha_);
    d0_ = beta_ * d0_ + (1.0 - beta_) * (*x - e0_);
    d1_ = (alpha_ * alpha_) * d1_ + ((d0_ * ratio_ + e0_) - prev) * (1.0 - alpha_) * (1.0 - alpha_);
    return kept(value_, d1_ + prev);
  }
  std::size_t warmup_period() const { return 1; }

 private:
  Jma(std::size_t period, double phase, std::uint32_t power) {
    const double t = (static_cast<double>(period) + (-1.0)) * 0.45;
    beta_ = t / (2.0 + t);
    switch (power) {
      case 1: alpha_ = beta_; break;
      case 2: alpha_ = beta_ * beta_; break;
      case 3: alpha_ = beta_ * (beta_ * beta_); break;
      default: alpha_ = (beta_ * beta_) * (beta_ * beta_); break;
    }
    ratio_ = std::min(2.5, std::max(0.5, phase / 100.0 + 1.5));
  }

  std::optional<double> value_;
  double beta_;
  double alpha_;
  double ratio_;
  double e0_ = 0.0;
  double d0_ = 0.0;
  double d1_ = 0.0;
};

}  // namespace

FactoryResult build_Jma(const Params& p) { return build_with<Usize, F64, U32>(p, &Jma::create); }

}  // namespace zk
