#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/return_tally.hpp"

namespace zk {
namespace {

// The Kelly fraction p - (1 - p) / R of the last N returns, with p the share
// of winning returns (zeros count in N but do not win) and R the average win
// over the average loss. Without losses it is p; without wins, -1.
class KellyCriterion {
 public:
  static Result<KellyCriterion, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return KellyCriterion(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    const ReturnTally t = ReturnTally::of(s_.window);
    const double wins = static_cast<double>(t.wins);
    const double p = wins / static_cast<double>(s_.period);
    if (t.loss_count == 0) return p;
    if (t.wins == 0) return -1.0;
    const double r = (t.gains / wins) / (t.losses / static_cast<double>(t.loss_count));
    return p - (1.0 - p) / r;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit KellyCriterion(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_KellyCriterion(const Params& p) { return build_with<Usize>(p, &KellyCriterion::create); }

}  // namespace zk
