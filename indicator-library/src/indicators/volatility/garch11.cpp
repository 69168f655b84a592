#include <cmath>
#include <optional>

#include "blocks/log_returns.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The conditional standard deviation of a GARCH(1,1) recursion with fixed
// coefficients over close-to-close log returns: the variance starts at the
// long-run level ω / ((1 - α) - β) and then becomes ω + α r² + β variance
// with the previous step's squared return, so each value is known one return
// ahead. No fused operations.
class Garch11 {
 public:
  static Result<Garch11, IndicatorError> create(double omega, double alpha, double beta) {
    if (!std::isfinite(omega) || !std::isfinite(alpha) || !std::isfinite(beta)) {
      return IndicatorError::invalid_parameter("GARCH(1,1) parameters must be finite");
    }
    if (omega <= 0.0) return IndicatorError::invalid_parameter("GARCH(1,1) omega must be > 0");
    if (alpha < 0.0 || beta < 0.0) return IndicatorError::invalid_parameter("GARCH(1,1) alpha and beta must be >= 0");
    if (alpha + beta >= 1.0) {
      return IndicatorError::invalid_parameter("GARCH(1,1) requires alpha + beta < 1 (covariance stationarity)");
    }
    return Garch11(omega, alpha, beta);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = positive_close(ctx);
    if (!close) return std::nullopt;
    const auto r = returns_.next(*close);
    if (!r) return std::nullopt;
    variance_ = variance_ ? (omega_ + alpha_ * previous_square_) + beta_ * *variance_ : long_run_;
    previous_square_ = *r * *r;
    return std::sqrt(*variance_);
  }
  std::size_t warmup_period() const { return 2; }

 private:
  Garch11(double omega, double alpha, double beta)
      : omega_(omega), alpha_(alpha), beta_(beta), long_run_(omega / ((1.0 - alpha) - beta)) {}

  LogReturns returns_;
  std::optional<double> variance_;
  double previous_square_ = 0.0;  // r² of the step before
  double omega_;
  double alpha_;
  double beta_;
  double long_run_;
};

}  // namespace

FactoryResult build_Garch11(const Params& p) { return build_with<F64, F64, F64>(p, &Garch11::create); }

}  // namespace zk
