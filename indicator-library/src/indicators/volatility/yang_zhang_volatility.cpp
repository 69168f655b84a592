#include <cmath>
#include <optional>
#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"
#include "volatility/annualise.hpp"
#include "volatility/range_volatility.hpp"

namespace zk {
namespace {

// Yang–Zhang: the sample variances of the overnight returns ln(O / previous C)
// and of the open-to-close returns ln(C / O) over N bars, blended with the mean
// Rogers–Satchell term by the weight k = 0.34 / (1.34 + (N + 1) / (N - 1)).
// The two return windows recompute their moments together (they are always
// pushed together); the Rogers–Satchell sum is only ever added to and
// subtracted from.
//
// A bar whose returns or term are not finite (a low of zero or below) is
// refused: the Rogers–Satchell sum is never recomputed, so one such bar would
// leave it NaN for the rest of the instance's life. The first bar, which only
// gives its close, is judged by its own two terms for the same reason.
class YangZhangVolatility {
 public:
  static Result<YangZhangVolatility, IndicatorError> create(std::size_t period, std::size_t periods_per_year) {
    if (period == 0 || periods_per_year == 0) return IndicatorError::zero_period();
    if (period == 1) return IndicatorError::invalid_period("Yang-Zhang period must be >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    auto overnight = RollingMoments::create(period);
    if (!overnight) return overnight.error();
    auto open_close = RollingMoments::create(period);
    if (!open_close) return open_close.error();
    return YangZhangVolatility(std::move(*overnight), std::move(*open_close), period, periods_per_year);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!previous_close_) {
      if (!std::isfinite(std::log(c.close / c.open)) || !std::isfinite(rogers_satchell_term(c))) {
        return std::nullopt;
      }
      previous_close_ = c.close;
      return std::nullopt;
    }
    const double o = std::log(c.open / *previous_close_);
    const double oc = std::log(c.close / c.open);
    const double rs = rogers_satchell_term(c);
    if (!std::isfinite(o) || !std::isfinite(oc) || !std::isfinite(rs)) return std::nullopt;
    previous_close_ = c.close;
    overnight_.push(o);
    open_close_.push(oc);
    if (auto old = rs_terms_.push(rs)) rs_sum_.remove(*old);
    rs_sum_.add(rs);
    if (!overnight_.full()) return std::nullopt;
    const double n = static_cast<double>(rs_terms_.capacity());
    const double v_o = overnight_.sample_variance();
    const double v_c = open_close_.sample_variance();
    const double mean_rs = rs_sum_.value() / n;
    const double v_rs = mean_rs >= 0.0 ? mean_rs : 0.0;
    const double variance = ((1.0 - k_) * v_rs) + ((v_c * k_) + v_o);
    return annualised_percent(variance, root_periods_);
  }
  std::size_t warmup_period() const { return rs_terms_.capacity() + 1; }

 private:
  YangZhangVolatility(RollingMoments overnight, RollingMoments open_close, std::size_t period,
                      std::size_t periods_per_year)
      : overnight_(std::move(overnight)),
        open_close_(std::move(open_close)),
        rs_terms_(period),
        root_periods_(std::sqrt(static_cast<double>(periods_per_year))) {
    const double n = static_cast<double>(period);
    k_ = 0.34 / (((1.0 + n) / (n - 1.0)) + 1.34);
  }

  std::optional<double> previous_close_;
  RollingMoments overnight_;   // ln(O / previous C)
  RollingMoments open_close_;  // ln(C / O)
  RingWindow<double> rs_terms_;
  WindowSum rs_sum_;
  double root_periods_;  // √P
  double k_ = 0.0;
};

}  // namespace

FactoryResult build_YangZhangVolatility(const Params& p) {
  return build_with<Usize, Usize>(p, &YangZhangVolatility::create);
}

}  // namespace zk
