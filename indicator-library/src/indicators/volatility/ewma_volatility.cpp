#include <cmath>
#include <optional>

#include "blocks/log_returns.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The root of an exponentially weighted average of squared close-to-close log
// returns with decay λ, started at the first squared return and advanced as
// ((1 - λ) × r) × r + average × λ, without fused operations.
class EwmaVolatility {
 public:
  // The recipe's own check: 0 < λ < 1.
  static Result<EwmaVolatility, IndicatorError> create(double lambda) {
    if (!finite_positive(lambda) || lambda >= 1.0) {
      return IndicatorError::invalid_parameter("EWMA volatility lambda must be in the open interval (0, 1)");
    }
    return EwmaVolatility(lambda);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = positive_close(ctx);
    if (!close) return std::nullopt;
    const auto r = returns_.next(*close);
    if (!r) return std::nullopt;
    const double x = *r;
    average_ = average_ ? (((1.0 - lambda_) * x) * x) + (*average_ * lambda_) : x * x;
    return std::sqrt(*average_ >= 0.0 ? *average_ : 0.0);
  }
  std::size_t warmup_period() const { return 2; }

 private:
  explicit EwmaVolatility(double lambda) : lambda_(lambda) {}

  LogReturns returns_;
  std::optional<double> average_;  // of the squared returns
  double lambda_;
};

}  // namespace

FactoryResult build_EwmaVolatility(const Params& p) { return build_with<F64>(p, &EwmaVolatility::create); }

}  // namespace zk
