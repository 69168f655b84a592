#include <cmath>

#include "blocks/placed_window.hpp"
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
    if (auto e = check_tail_window(period, "tail ratio needs period >= 2")) return *e;
    const QuantilePlace upper(period, 0.95);
    const QuantilePlace lower(period, 0.05);
    auto state = PlacedSortedWindow::for_quantiles(period, {lower, upper});
    if (!state) return state.error();
    return TailRatio(std::move(*state), upper, lower);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_, ctx)) return std::nullopt;
    return s_.read([this](const auto& q) {
      const double q95 = upper_.of(q);
      const double q05 = lower_.of(q);
      return q05 == 0.0 ? 0.0 : q95 / std::fabs(q05);
    });
  }
  std::size_t warmup_period() const { return s_.period(); }

 private:
  TailRatio(PlacedSortedWindow state, QuantilePlace upper, QuantilePlace lower)
      : s_(std::move(state)), upper_(upper), lower_(lower) {}

  PlacedSortedWindow s_;
  QuantilePlace upper_;  // the 95th and 5th percentiles' places, worked out once
  QuantilePlace lower_;
};

}  // namespace

FactoryResult build_TailRatio(const Params& p) { return build_with<Usize>(p, &TailRatio::create); }

}  // namespace zk
