#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/drawdowns.hpp"
#include "risk/period_checks.hpp"

namespace zk {
namespace {

// The mean of the last N returns over the mean drawdown of their compounded
// equity curve.
class SterlingRatio {
 public:
  static Result<SterlingRatio, IndicatorError> create(std::size_t period) {
    if (auto e = check_period_from(period, 2, "sterling ratio needs period >= 2")) return *e;
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return SterlingRatio(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    double total = 0.0;
    double drawdowns = 0.0;
    walk_equity_curve(s_.window, [&](double r, double p, double e) {
      total = total + r;
      drawdowns = drawdowns + (p - e) / p;
    });
    const double n = static_cast<double>(s_.period);
    const double mean_drawdown = drawdowns / n;
    return mean_drawdown > 0.0 ? (total / n) / mean_drawdown : 0.0;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit SterlingRatio(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_SterlingRatio(const Params& p) { return build_with<Usize>(p, &SterlingRatio::create); }

}  // namespace zk
