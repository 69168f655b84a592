#include <algorithm>
#include <cmath>

#include "blocks/ring_window.hpp"
#include "blocks/typical_price.hpp"
#include "blocks/window_fit.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// A CCI around an adaptive mean of the typical price: the mean starts as the
// plain window mean and then moves toward each new price by a smoothing
// constant that grows with the efficiency of the window's path (net change
// over the sum of the steps), squared. No fused operations.
class AdaptiveCci {
 public:
  static Result<AdaptiveCci, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    if (period == 1) return IndicatorError::invalid_period("adaptive CCI needs period >= 2");
    return AdaptiveCci(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double tp = typical_price(c);
    prices_.push(tp);
    if (!prices_.full()) return std::nullopt;
    const double p = static_cast<double>(prices_.capacity());
    const double change = std::fabs(tp - prices_.oldest());
    double volatility = 0.0;
    for (std::size_t i = 1; i < prices_.size(); ++i) {
      volatility = volatility + std::fabs(prices_[i] - prices_[i - 1]);
    }
    double sc = 0.004162330905306971;  // (2/31)², the slowest constant
    if (volatility > 0.0) {
      // 0.6021505376344085 is 2/3 - 2/31 as doubles, one unit below 56.0/93.0.
      const double er = std::min(change / volatility, 1.0);
      const double f = er * 0.6021505376344085 + 0.06451612903225806;
      sc = f * f;
    }
    if (mean_) {
      mean_ = sc * (tp - *mean_) + *mean_;
    } else {
      mean_ = window_total(prices_) / p;
    }
    double deviation = -0.0;
    prices_.for_each([&](double x) { deviation = deviation + std::fabs(x - *mean_); });
    const double md = deviation / p;
    return md > 0.0 ? (tp - *mean_) / (md * 0.015) : 0.0;
  }
  std::size_t warmup_period() const { return prices_.capacity(); }

 private:
  explicit AdaptiveCci(std::size_t period) : prices_(period) {}

  std::optional<double> mean_;
  RingWindow<double> prices_;  // typical prices
};

}  // namespace

FactoryResult build_AdaptiveCci(const Params& p) { return build_with<Usize>(p, &AdaptiveCci::create); }

}  // namespace zk
