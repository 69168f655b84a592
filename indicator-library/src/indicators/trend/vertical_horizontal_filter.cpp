#include <cmath>

#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The range of the last n closes against the sum of the last n absolute close
// changes; 0 when the closes did not move. The sum of the changes is kept
// running and never recomputed.
class VerticalHorizontalFilter {
 public:
  static Result<VerticalHorizontalFilter, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return VerticalHorizontalFilter(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    if (previous_) {
      const double change = std::fabs(*x - *previous_);
      if (auto old = changes_.push(change)) travel_.remove(*old);
      travel_.add(change);
    }
    previous_ = *x;
    if (!changes_.full()) return std::nullopt;
    const double travel = travel_.value();
    if (travel == 0.0) return 0.0;
    const Extremes e = closes_.extremes();
    return (e.highest - e.lowest) / travel;
  }
  // The first value needs n changes, so n + 1 closes.
  std::size_t warmup_period() const { return closes_.period() + 1; }

 private:
  explicit VerticalHorizontalFilter(std::size_t period) : closes_(period), changes_(period) {}

  std::optional<double> previous_;
  WindowRange<> closes_;  // the last n closes
  RingWindow<double> changes_;
  WindowSum travel_;  // Σ |change| over the window
};

}  // namespace

FactoryResult build_VerticalHorizontalFilter(const Params& p) {
  return build_with<Usize>(p, &VerticalHorizontalFilter::create);
}

}  // namespace zk
