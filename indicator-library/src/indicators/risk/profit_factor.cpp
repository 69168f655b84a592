/*
 * Gives the profit factor of the last N returns: after take_close accepts a close, the whole
 * window is rescanned into a fresh ReturnTally, whose gains are divided by its losses.
 */
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/return_tally.hpp"

namespace zk {
namespace {

// Gross profit over gross loss of the last N returns.
class ProfitFactor {
 public:
  static Result<ProfitFactor, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return ProfitFactor(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    // A window without losses gives +inf, or 1 when no return moved at all.
    return ReturnTally::of(s_.window).gains_over_losses();
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit ProfitFactor(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_ProfitFactor(const Params& p) { return build_with<Usize>(p, &ProfitFactor::create); }

}  // namespace zk
