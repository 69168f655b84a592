/*
 * Correlates the last n closes with their time index. The index sums are fixed at construction, so
 * each update needs only the closes' centered sums.
 */
#include <algorithm>
#include <cmath>

#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The correlation of the last n closes with time, from -1 to 1; 0 for a
// window without variation. No fused multiply-add.
class CorrelationTrendIndicator {
 public:
  static Result<CorrelationTrendIndicator, IndicatorError> create(std::size_t period) {
    if (period < 2) return IndicatorError::invalid_period("CTI needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return CorrelationTrendIndicator(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    const CenteredSums s = centered_sums(closes_, window_mean(closes_));
    // q is the product of the two spreads, each scaled by n; a window of equal closes makes it
    // zero.
    const double q = (n_ * s.sdd - s.sd * s.sd) * (n_ * sxx_ - sx_ * sx_);
    if (q == 0.0) return 0.0;
    return std::clamp((s.sid * n_ - sx_ * s.sd) / std::sqrt(q), -1.0, 1.0);
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  explicit CorrelationTrendIndicator(std::size_t period)
      : closes_(period),
        n_(static_cast<double>(period)),
        sx_(0.5 * ((n_ - 1.0) * n_)),
        sxx_(((n_ + n_ - 1.0) * ((n_ - 1.0) * n_)) / 6.0) {}

  RingWindow<double> closes_;
  double n_;
  double sx_;   // Σ i
  double sxx_;  // Σ i²
};

}  // namespace

FactoryResult build_CorrelationTrendIndicator(const Params& p) {
  return build_with<Usize>(p, &CorrelationTrendIndicator::create);
}

}  // namespace zk
