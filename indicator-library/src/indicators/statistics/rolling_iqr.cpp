#include "blocks/sorted_window.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The upper quartile of the last N closes less the lower one, read from a
// window kept sorted as it slides at places worked out once.
class RollingIqr {
 public:
  static Result<RollingIqr, IndicatorError> create(std::size_t period) {
    auto window = SortedWindow::create(period);
    if (!window) return window.error();
    return RollingIqr(std::move(*window));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    if (!closes_.full()) return std::nullopt;
    const auto q = closes_.entries();
    return upper_.of(q) - lower_.of(q);
  }
  std::size_t warmup_period() const { return closes_.period(); }

 private:
  explicit RollingIqr(SortedWindow closes)
      : closes_(std::move(closes)), upper_(closes_.period(), 0.75), lower_(closes_.period(), 0.25) {}

  SortedWindow closes_;
  QuantilePlace upper_;
  QuantilePlace lower_;
};

}  // namespace

FactoryResult build_RollingIqr(const Params& p) { return build_with<Usize>(p, &RollingIqr::create); }

}  // namespace zk
