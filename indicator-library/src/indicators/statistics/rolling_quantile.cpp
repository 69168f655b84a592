#include "blocks/placed_window.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The p-quantile of the last N closes, interpolated between the two sorted
// neighbours of position (N - 1) p.
class RollingQuantile {
 public:
  static Result<RollingQuantile, IndicatorError> create(std::size_t period, double quantile) {
    // The period's checks come first; the quantile is checked before the
    // window, which may be large, is made.
    if (auto e = check_period(period)) return *e;
    if (!(quantile >= 0.0 && quantile <= 1.0)) {
      return IndicatorError::invalid_parameter("rolling quantile must be a finite value in [0.0, 1.0]");
    }
    const QuantilePlace place(period, quantile);
    auto window = PlacedSortedWindow::for_quantiles(period, {place});
    if (!window) return window.error();
    return RollingQuantile(std::move(*window), place);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    if (!closes_.full()) return std::nullopt;
    return closes_.read([this](const auto& q) { return place_.of(q); });
  }
  std::size_t warmup_period() const { return closes_.period(); }

 private:
  RollingQuantile(PlacedSortedWindow closes, QuantilePlace place) : closes_(std::move(closes)), place_(place) {}

  PlacedSortedWindow closes_;
  QuantilePlace place_;  // where the quantile reads the sorted window, worked out once
};

}  // namespace

FactoryResult build_RollingQuantile(const Params& p) { return build_with<Usize, F64>(p, &RollingQuantile::create); }

}  // namespace zk
