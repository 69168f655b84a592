#include <cmath>
#include <optional>
#include <utility>

#include "blocks/log_returns.hpp"
#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// +1, -1 or 0 as the newest close-to-close log return lies more than z sample
// standard deviations above or below the mean of the N returns before it
// (0 while those N returns have no variance at all). The return is judged
// before it enters the window. The moments are first recomputed when the
// window rolls, with the (N + 1)-th return, and every N returns after that.
class JumpIndicator {
 public:
  static Result<JumpIndicator, IndicatorError> create(std::size_t period, double threshold) {
    if (period <= 1) return IndicatorError::invalid_period("jump indicator needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    if (!finite_positive(threshold)) {
      return IndicatorError::invalid_parameter("jump indicator threshold must be finite and positive");
    }
    auto moments = RollingMoments::create(period);
    if (!moments) return moments.error();
    return JumpIndicator(std::move(*moments), threshold);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = positive_close(ctx);
    if (!close) return std::nullopt;
    const auto r = returns_.next(*close);
    if (!r) return std::nullopt;
    if (!moments_.full()) {
      moments_.push_deferring_recompute(*r);
      return std::nullopt;
    }
    const double v = moments_.sample_variance();
    double signal = 0.0;
    if (v != 0.0) {
      const double d = *r - moments_.mean();
      const double sd = std::sqrt(v);
      if (d > sd * threshold_) {
        signal = 1.0;
      } else if (d < sd * -threshold_) {
        signal = -1.0;
      }
    }
    moments_.push(*r);
    return signal;
  }
  std::size_t warmup_period() const { return moments_.period() + 2; }

 private:
  JumpIndicator(RollingMoments moments, double threshold) : moments_(std::move(moments)), threshold_(threshold) {}

  LogReturns returns_;
  RollingMoments moments_;
  double threshold_;  // z
};

}  // namespace

FactoryResult build_JumpIndicator(const Params& p) { return build_with<Usize, F64>(p, &JumpIndicator::create); }

}  // namespace zk
