#include <cmath>
#include <vector>

#include "blocks/laguerre_stages.hpp"
#include "blocks/sorted_window.hpp"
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
    auto errors = LaggedSortedWindow::create(period);
    if (!errors) return errors.error();
    std::vector<double> scratch;
    scratch.reserve(period);
    return AdaptiveLaguerreFilter(std::move(*errors), std::move(scratch));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto close = finite_close(ctx);
    if (!close) return std::nullopt;
    const double x = *close;
    errors_.push(previous_ ? std::fabs(x - *previous_) : 0.0);
    const double a = alpha();
    stages_.step(x, a, 1.0 - a);
    const LaguerreStages& l = stages_;
    const double out = ((l.l2 * 2.0 + (l.l1 * 2.0 + l.l0)) + l.l3) / 6.0;
    previous_ = out;
    if (!errors_.full()) return std::nullopt;
    return out;
  }
  std::size_t warmup_period() const { return errors_.period(); }

 private:
  AdaptiveLaguerreFilter(LaggedSortedWindow errors, std::vector<double> scratch)
      : errors_(std::move(errors)), scratch_(std::move(scratch)) {}

  // The median of the held errors placed in their range; 0 when the range is
  // not above zero. Placing is monotonic, so with finite errors (none below
  // +0: they are magnitudes) the median is the placed median of the sorted
  // errors, and their ends are the smallest and the largest. The errors are
  // kept sorted one push behind: each error waits on the output before it,
  // and the sorting then stays off that chain.
  double alpha() {
    const std::size_t n = errors_.size();
    const double largest = errors_.at(n - 1);
    if (!std::isfinite(largest)) return scanned_alpha();
    const double smallest = errors_.at(0);
    const double range = largest - smallest;
    if (range <= 0.0) return 0.0;
    return errors_.median([&](double e) { return (e - smallest) / range; });
  }

  // An infinite or NaN error: the window is scanned from the largest finite
  // magnitudes, so a NaN is passed over, and the placed errors (some of them
  // not numbers) are sorted as they are.
  double scanned_alpha() {
    double largest = -1.7976931348623157e308;
    double smallest = 1.7976931348623157e308;
    errors_.for_each([&](double e) {
      if (e > largest) largest = e;
      if (e < smallest) smallest = e;
    });
    const double range = largest - smallest;
    if (range <= 0.0) return 0.0;
    scratch_.clear();
    errors_.for_each([&](double e) { scratch_.push_back((e - smallest) / range); });
    sort_ascending(scratch_);
    return sorted_median(scratch_);
  }

  LaggedSortedWindow errors_;
  std::vector<double> scratch_;  // room to sort the placed errors when one is not finite
  std::optional<double> previous_;
  LaguerreStages stages_;
};

}  // namespace

FactoryResult build_AdaptiveLaguerreFilter(const Params& p) {
  return build_with<Usize>(p, &AdaptiveLaguerreFilter::create);
}

}  // namespace zk
