#include <cmath>

#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/tail_window.hpp"

namespace zk {
namespace {

// The 95th percentile of the last N returns over the magnitude of their 5th
// percentile: how far the right tail reaches against the left one.
class TailRatio {
 public:
  static Result<TailRatio, IndicatorError> create(std::size_t period) {
    auto state = tail_window(period, "tail ratio needs period >= 2");
    if (!state) return state.error();
    return TailRatio(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_, ctx)) return std::nullopt;
    const auto q = s_.entries();
    const double q95 = upper_.of(q);
    const double q05 = lower_.of(q);
    return q05 == 0.0 ? 0.0 : q95 / std::fabs(q05);
  }
  std::size_t warmup_period() const { return s_.period(); }

 private:
  explicit TailRatio(SortedWindow state)
      : s_(std::move(state)), upper_(s_.period(), 0.95), lower_(s_.period(), 0.05) {}

  SortedWindow s_;
  QuantilePlace upper_;  // the 95th and 5th percentiles' places, worked out once
  QuantilePlace lower_;
};

}  // namespace

FactoryResult build_TailRatio(const Params& p) { return build_with<Usize>(p, &TailRatio::create); }

}  // namespace zk
