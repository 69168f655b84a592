#include <optional>

#include "averages/ema.hpp"
#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "volatility/smoothed_range.hpp"

namespace zk {
namespace {

// The percentage change over R bars of the exponential average (length E) of
// the bar range (0 when the average R bars ago is exactly 0).
class ChaikinVolatility {
 public:
  static Result<ChaikinVolatility, IndicatorError> create(std::size_t smoothing, std::size_t change) {
    auto ema = Ema::create(smoothing);
    if (!ema) return ema.error();
    if (auto e = check_period(change)) return *e;
    return ChaikinVolatility(*ema, change);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto smoothed = smoothed_range(ema_, ctx.candle);
    if (!smoothed) return std::nullopt;
    smoothed_.push(*smoothed);
    if (!smoothed_.full()) return std::nullopt;
    const double before = smoothed_.oldest();
    if (before == 0.0) return 0.0;
    return ((smoothed_.newest() - before) / before) * 100.0;
  }
  std::size_t warmup_period() const { return ema_.period() + smoothed_.capacity() - 1; }

 private:
  ChaikinVolatility(Ema ema, std::size_t change) : ema_(ema), smoothed_(change + 1) {}

  Ema ema_;
  RingWindow<double> smoothed_;  // the last R + 1 averages
};

}  // namespace

FactoryResult build_ChaikinVolatility(const Params& p) {
  return build_with<Usize, Usize>(p, &ChaikinVolatility::create);
}

}  // namespace zk
