#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/return_tally.hpp"

namespace zk {
namespace {

// The probability-weighted gains above a threshold over the losses below it,
// over the last N returns: the sum of the excesses over the sum of the
// shortfalls.
class OmegaRatio {
 public:
  static Result<OmegaRatio, IndicatorError> create(std::size_t period, double threshold) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return OmegaRatio(std::move(*state), threshold);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    return ReturnTally::of(s_.window, threshold_).gains_over_losses();
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  OmegaRatio(PeriodWindow state, double threshold) : s_(std::move(state)), threshold_(threshold) {}

  PeriodWindow s_;
  double threshold_;
};

}  // namespace

FactoryResult build_OmegaRatio(const Params& p) { return build_with<Usize, F64>(p, &OmegaRatio::create); }

}  // namespace zk
