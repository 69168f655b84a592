#include <cmath>

#include "blocks/close_trailing_stop.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A stop p percent of the close's magnitude away from the close, so it lies
// below a long close even when the close is negative. No upper bound on p.
class PercentageTrailingStop {
 public:
  static Result<PercentageTrailingStop, IndicatorError> create(double percentage) {
    if (!finite_positive(percentage)) return IndicatorError::non_positive_multiplier();
    return PercentageTrailingStop(percentage);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto c = finite_close(ctx);
    if (!c) return std::nullopt;
    const double d = (std::fabs(*c) * percentage_) / 100.0;
    return stop_.step(*c, [d](double x) { return x - d; }, [d](double x) { return x + d; });
  }
  std::size_t warmup_period() const { return 1; }

 private:
  explicit PercentageTrailingStop(double percentage) : percentage_(percentage) {}

  CloseTrailingStop stop_;
  double percentage_;
};

}  // namespace

FactoryResult build_PercentageTrailingStop(const Params& p) {
  return build_with<F64>(p, &PercentageTrailingStop::create);
}

}  // namespace zk
