#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/drawdowns.hpp"

namespace zk {
namespace {

// The deepest fall from a running peak within the last N levels, as a
// fraction of the peak.
class MaxDrawdown {
 public:
  static Result<MaxDrawdown, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return MaxDrawdown(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    RunningPeak peak;
    double deepest = 0.0;
    s_.window.for_each([&](double v) {
      if (auto d = peak.drawdown(v); d && *d > deepest) deepest = *d;
    });
    return deepest;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit MaxDrawdown(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_MaxDrawdown(const Params& p) { return build_with<Usize>(p, &MaxDrawdown::create); }

}  // namespace zk
