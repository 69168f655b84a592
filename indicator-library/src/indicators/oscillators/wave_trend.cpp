#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "averages/ema.hpp"
#include "averages/sma.hpp"
#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// A channel index of the typical price: its distance from an exponential
// average in units of 0.015 × the smoothed absolute distance, smoothed again
// (wt1) and averaged simply (wt2). A smoothed distance within a few units of
// the last place of the average counts as none, so a constant price gives 0
// rather than a quotient of rounding noise.
class WaveTrend {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"wt1", "wt2"};

  static Result<WaveTrend, IndicatorError> create(std::size_t channel, std::size_t average, std::size_t signal) {
    if (channel == 0 || average == 0 || signal == 0) return IndicatorError::zero_period();
    auto esa = Ema::create(channel);
    if (!esa) return esa.error();
    auto wt1 = Ema::create(average);
    if (!wt1) return wt1.error();
    auto wt2 = Sma::create(signal);
    if (!wt2) return wt2.error();
    return WaveTrend(*esa, *wt1, std::move(*wt2));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double ap = typical_price(c);
    if (!std::isfinite(ap)) return std::nullopt;
    const auto esa = esa_.push(ap);
    if (!esa) return std::nullopt;
    const double dev = ap - *esa;
    if (!std::isfinite(dev)) return std::nullopt;
    const auto dd = deviation_.push(std::fabs(dev));
    if (!dd) return std::nullopt;
    const double tol = (std::max(std::fabs(*esa), 1.0) * 16.0) * 2.220446049250313e-16;
    const double ci = *dd <= tol ? 0.0 : dev / (*dd * 0.015);
    if (!std::isfinite(ci)) return std::nullopt;
    const auto wt1 = wt1_.push(ci);
    if (!wt1) return std::nullopt;
    const auto wt2 = wt2_.push(*wt1);
    if (!wt2) return std::nullopt;
    last_ = {*wt1, *wt2};
    return *wt1;
  }
  std::size_t warmup_period() const { return 2 * esa_.period() + wt1_.period() + wt2_.period() - 3; }
  void write_outputs(std::span<double, 2> out) const { copy_outputs(last_, out); }

 private:
  WaveTrend(const Ema& esa, const Ema& wt1, Sma wt2)
      : esa_(esa), deviation_(esa), wt1_(wt1), wt2_(std::move(wt2)) {}

  std::array<double, 2> last_{};
  Ema esa_;
  Ema deviation_;
  Ema wt1_;
  Sma wt2_;
};

}  // namespace

FactoryResult build_WaveTrend(const Params& p) { return build_with<Usize, Usize, Usize>(p, &WaveTrend::create); }

}  // namespace zk
