#include <cmath>

#include "blocks/laguerre_stages.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A four-stage Laguerre filter whose damping α follows the tracking error:
// the median of the last p absolute errors |x - previous output|, each placed
// in their range (0 at the smallest, 1 at the largest). The filter runs from
// the first close; values come once p errors are held.
class AdaptiveLaguerreFilter {
 public:
  static Result<AdaptiveLaguerreFilter, IndicatorError> create(std::size_t period) {
    auto state = QuantileWindow::create(period);
    if (!state) return state.error();
    return AdaptiveLaguerreFilter(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto close = finite_close(ctx);
    if (!close) return std::nullopt;
    const double x = *close;
    s_.window.push(previous_ ? std::fabs(x - *previous_) : 0.0);
    const double a = alpha();
    stages_.step(x, a, 1.0 - a);
    const LaguerreStages& l = stages_;
    const double out = ((l.l2 * 2.0 + (l.l1 * 2.0 + l.l0)) + l.l3) / 6.0;
    previous_ = out;
    if (!s_.window.full()) return std::nullopt;
    return out;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit AdaptiveLaguerreFilter(QuantileWindow state) : s_(std::move(state)) {}

  // The median of the held errors placed in their range; 0 when the range is
  // not above zero. The scan starts from the largest finite magnitudes, so a
  // NaN error is passed over.
  double alpha() {
    double largest = -1.7976931348623157e308;
    double smallest = 1.7976931348623157e308;
    s_.window.for_each([&](double e) {
      if (e > largest) largest = e;
      if (e < smallest) smallest = e;
    });
    const double range = largest - smallest;
    if (range <= 0.0) return 0.0;
    s_.scratch.clear();
    s_.window.for_each([&](double e) { s_.scratch.push_back((e - smallest) / range); });
    sort_ascending(s_.scratch);
    const std::size_t n = s_.scratch.size();
    if (n % 2 == 1) return s_.scratch[n / 2];
    return price_midpoint(s_.scratch[n / 2 - 1], s_.scratch[n / 2]);
  }

  QuantileWindow s_;  // the errors, and room to sort them
  std::optional<double> previous_;
  LaguerreStages stages_;
};

}  // namespace

FactoryResult build_AdaptiveLaguerreFilter(const Params& p) {
  return build_with<Usize>(p, &AdaptiveLaguerreFilter::create);
}

}  // namespace zk
