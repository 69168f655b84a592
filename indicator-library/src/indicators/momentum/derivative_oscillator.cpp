#include <cmath>

#include "averages/ema.hpp"
#include "averages/sma.hpp"
#include "blocks/rsi.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The RSI smoothed by two exponential averages, less a simple average of that
// smoothed line. A value that is not finite stops the step before the next
// stage.
class DerivativeOscillator {
 public:
  // All four lengths against zero, the RSI's checks, then the two smoothing
  // lengths and the signal length against MAX_PERIOD.
  static Result<DerivativeOscillator, IndicatorError> create(std::size_t rsi_period, std::size_t first,
                                                             std::size_t second, std::size_t signal) {
    if (rsi_period == 0 || first == 0 || second == 0 || signal == 0) return IndicatorError::zero_period();
    auto rsi = Rsi::create(rsi_period);
    if (!rsi) return rsi.error();
    auto e1 = Ema::create(first);
    if (!e1) return e1.error();
    auto e2 = Ema::create(second);
    if (!e2) return e2.error();
    auto sma = Sma::create(signal);
    if (!sma) return sma.error();
    return DerivativeOscillator(*rsi, *e1, *e2, std::move(*sma));
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto r = rsi_.update(ctx);
    if (!r || !std::isfinite(*r)) return std::nullopt;
    const auto e1 = first_.push(*r);
    if (!e1 || !std::isfinite(*e1)) return std::nullopt;
    const auto e2 = second_.push(*e1);
    if (!e2) return std::nullopt;
    const auto average = signal_.push(*e2);
    if (!average) return std::nullopt;
    return *e2 - *average;
  }
  std::size_t warmup_period() const { return warmup_; }

 private:
  DerivativeOscillator(const Rsi& rsi, const Ema& first, const Ema& second, Sma signal)
      : rsi_(rsi),
        first_(first),
        second_(second),
        signal_(std::move(signal)),
        warmup_(rsi.period() + first.period() + second.period() + signal_.period() - 2) {}

  Rsi rsi_;
  Ema first_;
  Ema second_;
  Sma signal_;
  std::size_t warmup_;
};

}  // namespace

FactoryResult build_DerivativeOscillator(const Params& p) {
  return build_with<Usize, Usize, Usize, Usize>(p, &DerivativeOscillator::create);
}

}  // namespace zk
