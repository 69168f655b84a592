#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// The strongest correlation between the close and the reference over shifts
// of up to L steps either way: the close window is always the W closes that
// start L places after the oldest held, and the reference window slides from
// L steps older to L steps newer than it. A strictly stronger correlation
// replaces the current choice, so the aligned windows win ties, then the
// smaller shift, then the older reference at equal shift. The value is the
// chosen correlation with its sign; the shift is not reported.
class LeadLagCrossCorrelation {
 public:
  static constexpr std::array<std::string_view, 1> kOutputs{"correlation"};

  static Result<LeadLagCrossCorrelation, IndicatorError> create(std::size_t window, std::size_t max_lag) {
    if (window < 2) return IndicatorError::invalid_period("lead-lag cross-correlation needs window >= 2");
    if (window > MAX_PERIOD) return IndicatorError::period_too_long();
    if (max_lag == 0) return IndicatorError::invalid_period("lead-lag cross-correlation needs max_lag >= 1");
    if (max_lag > MAX_PERIOD) return IndicatorError::period_too_long();
    return LeadLagCrossCorrelation(window, max_lag);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    closes_.push(p->close);
    references_.push(p->reference);
    if (!closes_.full()) return std::nullopt;

    // The close window is the same at every shift: its mean, deviations and
    // sum of squares are found once.
    const double w = static_cast<double>(window_);
    double sum = 0.0;
    for (std::size_t i = 0; i < window_; ++i) sum = sum + closes_[lag_ + i];
    const double mean = sum / w;
    double sxx = 0.0;
    for (std::size_t i = 0; i < window_; ++i) {
      deviations_[i] = closes_[lag_ + i] - mean;
      sxx = sxx + deviations_[i] * deviations_[i];
    }
    double var_x = sxx / w;
    if (!(var_x >= 0.0)) var_x = 0.0;

    double best = correlation(var_x, lag_);
    double strength = std::fabs(best);
    for (std::size_t s = 1; s <= lag_; ++s) {
      const double older = correlation(var_x, lag_ - s);
      if (std::fabs(older) > strength) {
        best = older;
        strength = std::fabs(older);
      }
      const double newer = correlation(var_x, lag_ + s);
      if (std::fabs(newer) > strength) {
        best = newer;
        strength = std::fabs(newer);
      }
    }
    last_ = best;
    return best;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }
  void write_outputs(std::span<double, 1> out) const { out[0] = last_; }

 private:
  LeadLagCrossCorrelation(std::size_t window, std::size_t max_lag)
      : closes_(window + 2 * max_lag), references_(window + 2 * max_lag), window_(window), lag_(max_lag),
        deviations_(window) {}

  // The Pearson correlation of the close window (its variance var_x, its
  // deviations held) with the W references from `offset` places after the
  // oldest; 0 when either does not vary.
  double correlation(double var_x, std::size_t offset) const {
    const double w = static_cast<double>(window_);
    double sum = 0.0;
    for (std::size_t i = 0; i < window_; ++i) sum = sum + references_[offset + i];
    const double mean = sum / w;
    double syy = 0.0;
    double sxy = 0.0;
    for (std::size_t i = 0; i < window_; ++i) {
      const double dy = references_[offset + i] - mean;
      syy = syy + dy * dy;
      sxy = sxy + deviations_[i] * dy;
    }
    double var_y = syy / w;
    if (!(var_y >= 0.0)) var_y = 0.0;
    const double p = var_y * var_x;
    if (p == 0.0) return 0.0;
    double r = (sxy / w) / std::sqrt(p);
    if (r < -1.0) r = -1.0;
    if (r > 1.0) r = 1.0;
    return r;
  }

  RingWindow<double> closes_;
  RingWindow<double> references_;
  std::size_t window_;
  std::size_t lag_;
  double last_ = 0.0;
  std::vector<double> deviations_;  // of the close window, made once
};

}  // namespace

FactoryResult build_LeadLagCrossCorrelation(const Params& p) {
  return build_with<Usize, Usize>(p, &LeadLagCrossCorrelation::create);
}

}  // namespace zk
