#include <cmath>

#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/return_tally.hpp"
#include "risk/tail_window.hpp"

namespace zk {
namespace {

// The tail ratio of the last N returns times their profit factor. A window
// without a losing return gives 0 before anything is sorted: while that lasts
// the returns are not kept in order, and the first window with a loss sorts
// them afresh.
class CommonSenseRatio {
 public:
  static Result<CommonSenseRatio, IndicatorError> create(std::size_t period) {
    auto state = tail_window(period, "common sense ratio needs period >= 2");
    if (!state) return state.error();
    return CommonSenseRatio(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_, ctx)) return std::nullopt;
    const ReturnTally t = ReturnTally::of(s_.window());
    if (t.losses <= 0.0) {
      s_.fall_behind();
      return 0.0;
    }
    const auto q = s_.catch_up();
    const double q05 = lower_.of(q);
    if (q05 == 0.0) return 0.0;
    const double q95 = upper_.of(q);
    return (q95 / std::fabs(q05)) * (t.gains / t.losses);
  }
  std::size_t warmup_period() const { return s_.period(); }

 private:
  explicit CommonSenseRatio(SortedWindow state)
      : s_(std::move(state)), lower_(s_.period(), 0.05), upper_(s_.period(), 0.95) {}

  SortedWindow s_;
  QuantilePlace lower_;  // the 5th and 95th percentiles' places, worked out once
  QuantilePlace upper_;
};

}  // namespace

FactoryResult build_CommonSenseRatio(const Params& p) { return build_with<Usize>(p, &CommonSenseRatio::create); }

}  // namespace zk
