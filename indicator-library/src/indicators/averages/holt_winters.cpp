#include <optional>

#include "kind_builders.hpp"

namespace zk {
namespace {

// Double exponential smoothing of a level and a trend with factors α and β;
// the value is level + trend. The first close only starts it; the second sets
// the trend to the change and the level to the close.
class HoltWinters {
 public:
  // The factory's own checks, made once both parameters are read.
  static Result<HoltWinters, IndicatorError> make(double alpha, double beta) {
    if (!finite_positive(alpha) || alpha > 1.0) {
      return IndicatorError::invalid_period("HoltWinters alpha must be in (0.0, 1.0]");
    }
    if (!finite_positive(beta) || beta > 1.0) {
      return IndicatorError::invalid_period("HoltWinters beta must be in (0.0, 1.0]");
    }
    return HoltWinters(alpha, beta);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (!first_) {
      first_ = *x;
      return std::nullopt;
    }
    if (!level_) {
      trend_ = *x - *first_;
      level_ = *x;
      return trend_ + *level_;
    }
    const double level = (*level_ + trend_) * (1.0 - alpha_) + *x * alpha_;
    trend_ = (1.0 - beta_) * trend_ + (level - *level_) * beta_;
    level_ = level;
    return trend_ + level;
  }
  std::size_t warmup_period() const { return 2; }

 private:
  HoltWinters(double alpha, double beta) : alpha_(alpha), beta_(beta) {}

  std::optional<double> first_;
  std::optional<double> level_;  // with the trend, set by the second close
  double trend_ = 0.0;
  double alpha_;
  double beta_;
};

}  // namespace

FactoryResult build_HoltWinters(const Params& p) { return build_with<F64, F64>(p, &HoltWinters::make); }

}  // namespace zk
