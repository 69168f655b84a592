/*
 * Computes a Calmar ratio over the last N returns. Each finite close is pushed into a rolling sum.
 * Once the window is full, the compounded equity curve is walked to find its deepest fractional
 * drawdown, and the mean return is divided by that depth.
 */
#include "blocks/rolling_sum.hpp"
#include "kind_builders.hpp"
#include "risk/drawdowns.hpp"
#include "risk/period_checks.hpp"

namespace zk {
namespace {

// The mean of the last N returns over the largest drawdown of their
// compounded equity curve.
class CalmarRatio {
 public:
  static Result<CalmarRatio, IndicatorError> create(std::size_t period) {
    // N below 2 fails with this message before any window is made; the MAX_PERIOD bound is checked
    // only after that.
    if (auto e = check_period_from(period, 2, "calmar ratio needs period >= 2")) return *e;
    auto returns = RollingSum::create(period);
    if (!returns) return returns.error();
    return CalmarRatio(std::move(*returns));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    returns_.push(*x);
    if (!returns_.full()) return std::nullopt;
    double largest = 0.0;
    walk_equity_curve(returns_.window(), [&](double, double p, double e) {
      const double d = (p - e) / p;
      if (d > largest) largest = d;
    });
    // A curve that never falls below its peak would divide by zero, so it gives 0: returns 0.1,
    // 0.2 compound to 1.1, then 1.32, each a new peak.
    if (largest == 0.0) return 0.0;
    return (returns_.sum() / static_cast<double>(returns_.period())) / largest;
  }
  std::size_t warmup_period() const { return returns_.period(); }

 private:
  explicit CalmarRatio(RollingSum returns) : returns_(std::move(returns)) {}

  RollingSum returns_;
};

}  // namespace

FactoryResult build_CalmarRatio(const Params& p) { return build_with<Usize>(p, &CalmarRatio::create); }

}  // namespace zk
