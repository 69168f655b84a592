#include "blocks/placed_window.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The upper quartile of the last N closes less the lower one, read from a
// window kept sorted as it slides at places worked out once.
class RollingIqr {
 public:
  static Result<RollingIqr, IndicatorError> create(std::size_t period) {
    const QuantilePlace upper(period, 0.75);
    const QuantilePlace lower(period, 0.25);
    auto window = PlacedSortedWindow::for_quantiles(period, {lower, upper});
    if (!window) return window.error();
    return RollingIqr(std::move(*window), upper, lower);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    if (!closes_.full()) return std::nullopt;
    return closes_.read([this](const auto& q) { return upper_.of(q) - lower_.of(q); });
  }
  std::size_t warmup_period() const { return closes_.period(); }

 private:
  RollingIqr(PlacedSortedWindow closes, QuantilePlace upper, QuantilePlace lower)
      : closes_(std::move(closes)), upper_(upper), lower_(lower) {}

  PlacedSortedWindow closes_;
  QuantilePlace upper_;
  QuantilePlace lower_;
};

}  // namespace

FactoryResult build_RollingIqr(const Params& p) { return build_with<Usize>(p, &RollingIqr::create); }

}  // namespace zk
