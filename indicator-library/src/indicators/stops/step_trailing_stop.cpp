#include <cmath>

#include "blocks/close_trailing_stop.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A stop on a grid of multiples of the step s: at least one step below the
// close in a long run, L(c) = floor((c - s) / s) s, and at least one above it
// in a short run, U(c) = ceil((c + s) / s) s.
class StepTrailingStop {
 public:
  static Result<StepTrailingStop, IndicatorError> create(double step) {
    if (!finite_positive(step)) return IndicatorError::non_positive_multiplier();
    return StepTrailingStop(step);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto c = finite_close(ctx);
    if (!c) return std::nullopt;
    const double s = step_;
    return stop_.step(
        *c, [s](double x) { return std::floor((x - s) / s) * s; }, [s](double x) { return std::ceil((x + s) / s) * s; });
  }
  std::size_t warmup_period() const { return 1; }

 private:
  explicit StepTrailingStop(double step) : step_(step) {}

  CloseTrailingStop stop_;
  double step_;
};

}  // namespace

FactoryResult build_StepTrailingStop(const Params& p) { return build_with<F64>(p, &StepTrailingStop::create); }

}  // namespace zk
