#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "averages/atr.hpp"
#include "averages/sma.hpp"
#include "bands/bollinger.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The squeeze flag is 1 while the Bollinger bands (multiplier kb) lie inside
// or on a Keltner channel of kk average true ranges around the simple average;
// the momentum is the value at the newest bar of the least-squares line
// through the closes' distances to the mid level, itself the midpoint of the
// average and of the window's high-low midpoint. Every part has length N and
// is ready on the N-th candle. The window's extremes come from monotonic
// queues, which find what a scan finds; the line is refitted from the closes
// at every step, since its level moves with the mid level.
class TtmSqueeze {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"squeeze", "momentum"};

  static Result<TtmSqueeze, IndicatorError> create(std::size_t period, double bollinger_k, double keltner_k) {
    if (period <= 1) return IndicatorError::invalid_period("TTM squeeze needs period >= 2 for the momentum regression");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    if (!finite_positive(bollinger_k) || !finite_positive(keltner_k)) {
      return IndicatorError::non_positive_multiplier();
    }
    auto bands = BollingerBands::create(period, bollinger_k);
    if (!bands) return bands.error();
    auto sma = Sma::create(period);
    if (!sma) return sma.error();
    auto atr = Atr::create(period);
    if (!atr) return atr.error();
    return TtmSqueeze(std::move(*bands), std::move(*sma), *atr, period, keltner_k);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    extremes_.push(c.high, c.low);
    closes_.push(c.close);
    const auto bands = bands_.push(c.close);
    const auto average = sma_.push(c.close);
    const auto atr = atr_.push(c);
    if (!bands || !average || !atr) return std::nullopt;

    const double m = *average;
    const double width = *atr * keltner_k_;
    const double keltner_lower = m - width;
    const double keltner_upper = width + m;
    squeeze_ = keltner_lower <= bands->lower && bands->upper <= keltner_upper ? 1.0 : 0.0;

    const Extremes e = extremes_.extremes();
    const double mid = price_midpoint(m, price_midpoint(e.highest, e.lowest));
    // Σ y_i and Σ i × y_i with y_i = close_i - mid, oldest first.
    double sy = 0.0;
    double sxy = 0.0;
    double i = 0.0;
    closes_.for_each([&](double close) {
      const double y = close - mid;
      sy = sy + y;
      sxy = sxy + i * y;
      i = i + 1.0;
    });
    const double slope = ((sxy * n_) - (sy * sx_)) / d_;
    momentum_ = ((sy - slope * sx_) / n_) + ((n_ - 1.0) * slope);
    return squeeze_;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = squeeze_;
    out[1] = momentum_;
  }

 private:
  TtmSqueeze(BollingerBands bands, Sma sma, Atr atr, std::size_t period, double keltner_k)
      : extremes_(period),
        closes_(period),
        bands_(std::move(bands)),
        sma_(std::move(sma)),
        atr_(atr),
        keltner_k_(keltner_k),
        n_(static_cast<double>(period)),
        sx_(0.5 * ((n_ - 1.0) * n_)),
        d_(((((n_ + n_) - 1.0) * ((n_ - 1.0) * n_)) / 6.0) * n_ - sx_ * sx_) {}

  WindowRange<> extremes_;  // of the last N highs and lows
  RingWindow<double> closes_;
  BollingerBands bands_;
  Sma sma_;
  Atr atr_;
  double keltner_k_;
  double n_;
  double sx_;  // Σ i over 0 … N - 1
  double d_;   // N Σ i² - (Σ i)²
  double squeeze_ = 0.0;
  double momentum_ = 0.0;
};

}  // namespace

FactoryResult build_TtmSqueeze(const Params& p) { return build_with<Usize, F64, F64>(p, &TtmSqueeze::create); }

}  // namespace zk
