#include <algorithm>
#include <cmath>
#include <vector>

#include "blocks/ehlers_filters.hpp"
#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Ehlers' autocorrelation periodogram: the dominant cycle period between a and
// b, from the spectrum of three-bar autocorrelations of the roofing-filtered
// closes (high-pass b, super smoother 10). The power of each period is smoothed
// across updates and normalised by a slowly decaying maximum; the value is the
// power-weighted mean of the periods at half the maximum or more.
//
// An update costs b + 1 correlations and (b - a + 1)(b - 2) sine and cosine
// pairs once the window is full.
class AutocorrelationPeriodogram {
 public:
  static Result<AutocorrelationPeriodogram, IndicatorError> create(std::size_t min_period, std::size_t max_period) {
    if (min_period == 0 || max_period == 0) return IndicatorError::zero_period();
    if (max_period <= min_period || min_period < 4) {
      return IndicatorError::invalid_period("autocorrelation periodogram needs AvgLength < min_period < max_period");
    }
    // The roofing stage's own rule, for its fixed low-pass length of 10.
    if (max_period <= 10) return IndicatorError::invalid_period("lp_period must be strictly less than hp_period");
    if (max_period > MAX_PERIOD) return IndicatorError::period_too_long();
    return AutocorrelationPeriodogram(min_period, max_period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    auto f = roofing_.step(*x);
    if (!f) return std::nullopt;
    filtered_.push(*f);
    if (!filtered_.full()) return std::nullopt;

    correlate();
    max_power_ = max_power_ * 0.995;
    for (std::size_t period = min_; period <= max_; ++period) {
      const double p = static_cast<double>(period);
      const double theta3 = 18.84955592153876 / p;
      double c = corr_[3] * std::cos(theta3);
      double s = corr_[3] * std::sin(theta3);
      for (std::size_t n = 4; n <= max_; ++n) {
        const double theta = (static_cast<double>(n) * 6.283185307179586) / p;
        c = c + corr_[n] * std::cos(theta);
        s = s + corr_[n] * std::sin(theta);
      }
      double& r = power_[period];
      r = (s * s + c * c) * 0.2 + r * 0.8;
      if (r > max_power_) max_power_ = r;
    }

    const double lo = static_cast<double>(min_);
    const double hi = static_cast<double>(max_);
    if (!(max_power_ > 0.0)) return lo;
    double sp = 0.0, spx = 0.0;
    for (std::size_t period = min_; period <= max_; ++period) {
      const double pwr = power_[period] / max_power_;
      if (pwr >= 0.5) {
        sp = sp + pwr;
        spx = spx + static_cast<double>(period) * pwr;
      }
    }
    if (!(sp > 0.0)) return lo;
    return std::min(hi, std::max(lo, spx / sp));
  }
  std::size_t warmup_period() const { return max_ + 3; }

 private:
  AutocorrelationPeriodogram(std::size_t min_period, std::size_t max_period)
      : roofing_(RoofingStage::alpha_for(max_period), kSuperSmoother10),
        filtered_(max_period + 3),
        power_(max_period + 1, 0.0),
        corr_(max_period + 1, 0.0),
        min_(min_period),
        max_(max_period) {}

  // corr[k], k = 0 .. b: the correlation of the three newest filtered values
  // with the three that lie k to k + 2 steps back.
  void correlate() {
    const double x0 = filtered_.back(0), x1 = filtered_.back(1), x2 = filtered_.back(2);
    const double sx = ((x0 + 0.0) + x1) + x2;
    const double sxx = x2 * x2 + (x1 * x1 + x0 * x0);
    for (std::size_t k = 0; k <= max_; ++k) {
      const double y0 = filtered_.back(k), y1 = filtered_.back(k + 1), y2 = filtered_.back(k + 2);
      const double sy = ((y0 + 0.0) + y1) + y2;
      const double syy = y2 * y2 + (y1 * y1 + y0 * y0);
      const double sxy = x2 * y2 + (x1 * y1 + (x0 * y0 + 0.0));
      const double d = (syy * 3.0 - sy * sy) * (sxx * 3.0 - sx * sx);
      corr_[k] = d > 0.0 ? (sxy * 3.0 - sy * sx) / std::sqrt(d) : 0.0;
    }
  }

  RoofingStage roofing_;
  RingWindow<double> filtered_;  // the last b + 3 filtered values
  std::vector<double> power_;    // the smoothed power of each period 0 .. b
  std::vector<double> corr_;     // this update's correlations, kept to avoid allocating per update
  std::size_t min_;
  std::size_t max_;
  double max_power_ = 0.0;
};

}  // namespace

FactoryResult build_AutocorrelationPeriodogram(const Params& p) {
  return build_with<Usize, Usize>(p, &AutocorrelationPeriodogram::create);
}

}  // namespace zk
