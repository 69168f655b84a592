#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// A two-state Kalman filter of close = α + β × reference whose state (β, α)
// follows a random walk with process noise Q on each state and observation
// noise R. The spread is the prediction error of the close made before the
// step's update. The covariance starts at zero and the first step adds no
// process noise, so the first step leaves β and α at 0 and the filter moves
// from the second step on.
class KalmanHedgeRatio {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"hedge_ratio", "intercept", "spread"};

  // The recipe's checks, delta first.
  static Result<KalmanHedgeRatio, IndicatorError> create(double delta, double observation_var) {
    if (!finite_positive(delta) || delta >= 1.0) {
      return IndicatorError::invalid_parameter("kalman hedge ratio needs delta in (0, 1)");
    }
    if (!finite_positive(observation_var)) {
      return IndicatorError::invalid_parameter("kalman hedge ratio needs observation_var > 0");
    }
    return KalmanHedgeRatio(delta / (1.0 - delta), observation_var);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    const double r = p->reference;
    if (updates_ > 0) {
      p00_ = p00_ + q_;
      p11_ = p11_ + q_;
    }
    const double h0 = r * p00_ + p10_;
    const double h1 = r * p01_ + p11_;
    const double s = (h1 + r * h0) + r_;
    const double e = p->close - (alpha_ + r * beta_);
    const double k0 = (r * p00_ + p01_) / s;
    const double k1 = (p11_ + r * p10_) / s;
    beta_ = e * k0 + beta_;
    alpha_ = e * k1 + alpha_;
    p00_ = p00_ - k0 * h0;
    p01_ = p01_ - k0 * h1;
    p10_ = p10_ - k1 * h0;
    p11_ = p11_ - k1 * h1;
    ++updates_;
    last_ = {beta_, alpha_, e};
    return beta_;
  }
  std::size_t warmup_period() const { return 1; }
  void write_outputs(std::span<double, 3> out) const {
    out[0] = last_[0];
    out[1] = last_[1];
    out[2] = last_[2];
  }

 private:
  KalmanHedgeRatio(double q, double r) : q_(q), r_(r) {}

  std::array<double, 3> last_{};
  double p00_ = 0.0;  // the state covariance, row by row; 0 is β, 1 is α
  double p01_ = 0.0;
  double p10_ = 0.0;
  double p11_ = 0.0;
  double q_;  // process noise
  double r_;  // observation noise
  double beta_ = 0.0;
  double alpha_ = 0.0;
  std::size_t updates_ = 0;
};

}  // namespace

FactoryResult build_KalmanHedgeRatio(const Params& p) { return build_with<F64, F64>(p, &KalmanHedgeRatio::create); }

}  // namespace zk
