#include <limits>

#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/return_tally.hpp"

namespace zk {
namespace {

// The average winning return over the average losing return (as a magnitude)
// of the last N returns; returns of exactly 0 are neither.
class GainLossRatio {
 public:
  static Result<GainLossRatio, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return GainLossRatio(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    const ReturnTally t = ReturnTally::of(s_.window);
    if (t.loss_count == 0) return t.wins == 0 ? 1.0 : std::numeric_limits<double>::infinity();
    const double average_win = t.wins == 0 ? 0.0 : t.gains / static_cast<double>(t.wins);
    return average_win / (t.losses / static_cast<double>(t.loss_count));
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit GainLossRatio(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_GainLossRatio(const Params& p) { return build_with<Usize>(p, &GainLossRatio::create); }

}  // namespace zk
