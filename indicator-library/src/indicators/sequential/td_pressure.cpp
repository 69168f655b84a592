#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Buying against selling pressure over N bars: each bar's close-to-open move
// as a share of its range, weighted by its volume, against the volume, as a
// percentage. A flat bar adds no pressure, though its volume counts; a
// window without volume gives 0.
class TdPressure {
 public:
  static Result<TdPressure, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return TdPressure(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double range = c.high - c.low;
    const double pressure = range > 0.0 ? ((c.close - c.open) / range) * c.volume : 0.0;
    pressures_.push(pressure);
    volumes_.push(c.volume);
    if (!pressures_.full()) return std::nullopt;
    const double n = static_cast<double>(period_);
    const double p = window_total(pressures_) / n;
    const double v = window_total(volumes_) / n;
    if (v == 0.0) return 0.0;
    return (p * 100.0) / v;
  }
  std::size_t warmup_period() const { return period_; }

 private:
  explicit TdPressure(std::size_t period) : pressures_(period), volumes_(period), period_(period) {}

  RingWindow<double> pressures_;
  RingWindow<double> volumes_;
  std::size_t period_;
};

}  // namespace

FactoryResult build_TdPressure(const Params& p) { return build_with<Usize>(p, &TdPressure::create); }

}  // namespace zk
