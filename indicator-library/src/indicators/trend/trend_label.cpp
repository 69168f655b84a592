#include "kind_builders.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"

namespace zk {
namespace {

// The sign of the least-squares slope of the last n closes: +1 rising, -1
// falling, 0 flat. Only the sign of Σ (i - c)(x_i - mean) is needed, c being
// the mean position.
class TrendLabel {
 public:
  static Result<TrendLabel, IndicatorError> create(std::size_t period) {
    if (period < 2) return IndicatorError::invalid_period("trend label needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return TrendLabel(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    const double mean = window_mean(closes_);
    double s = 0.0;
    double i = 0.0;
    closes_.for_each([&](double v) {
      s = s + (i - centre_) * (v - mean);
      i = i + 1.0;
    });
    return s < 0.0 ? -1.0 : s > 0.0 ? 1.0 : 0.0;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  explicit TrendLabel(std::size_t period)
      : closes_(period), centre_((static_cast<double>(period) + -1.0) * 0.5) {}

  RingWindow<double> closes_;
  double centre_;  // (n - 1) / 2
};

}  // namespace

FactoryResult build_TrendLabel(const Params& p) { return build_with<Usize>(p, &TrendLabel::create); }

}  // namespace zk
