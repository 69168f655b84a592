#include <algorithm>

#include "averages/sma.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The trend intensity index: of the last m deviations of the close from its
// simple average, the share of the upward ones, 100 × Σ up / (Σ up + Σ down);
// 50 when there is none of either. The two sums are kept running and never
// recomputed; each reads exactly 0 once its side has left the window, so a
// window of zero deviations gives 50.
class Tii {
 public:
  // Both lengths against zero first, then each against MAX_PERIOD.
  static Result<Tii, IndicatorError> create(std::size_t sma_period, std::size_t deviation_period) {
    if (sma_period == 0 || deviation_period == 0) return IndicatorError::zero_period();
    if (auto e = check_period(sma_period)) return *e;
    if (auto e = check_period(deviation_period)) return *e;
    return Tii(*Sma::create(sma_period), deviation_period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto average = sma_.push(ctx.candle.close);
    if (!average) return std::nullopt;
    const double dev = ctx.candle.close - *average;
    if (auto old = deviations_.push(dev)) {
      if (*old > 0.0) up_.remove(*old);
      if (*old < 0.0) down_.remove(-*old);
    }
    if (dev > 0.0) up_.add(dev);
    if (dev < 0.0) down_.add(-dev);
    if (!deviations_.full()) return std::nullopt;
    const double up = up_.value();
    const double total = down_.value() + up;
    if (total <= 0.0) return 50.0;
    return std::clamp(up * 100.0 / total, 0.0, 100.0);
  }
  std::size_t warmup_period() const { return sma_.period() + deviations_.capacity() - 1; }

 private:
  Tii(Sma sma, std::size_t deviation_period) : sma_(std::move(sma)), deviations_(deviation_period) {}

  Sma sma_;
  RingWindow<double> deviations_;
  WindowSum up_;    // SD+: Σ of the positive deviations
  WindowSum down_;  // SD-: Σ of the magnitudes of the negative deviations
};

}  // namespace

FactoryResult build_Tii(const Params& p) { return build_with<Usize, Usize>(p, &Tii::create); }

}  // namespace zk
