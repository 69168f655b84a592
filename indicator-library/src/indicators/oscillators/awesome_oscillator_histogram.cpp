/*
 * Defines the awesome oscillator histogram kind. Each valid candle goes through an inner awesome
 * oscillator, and each defined value enters a window of distance + 1 values. Once that window is
 * full, the kind reports the newest value minus the oldest. Invalid candles and the inner warm-up
 * leave the window untouched.
 */
#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "oscillators/awesome_oscillator.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The change of the awesome oscillator over the last c values.
class AwesomeOscillatorHistogram {
 public:
  static Result<AwesomeOscillatorHistogram, IndicatorError> create(std::size_t fast, std::size_t slow,
                                                                   std::size_t distance) {
    if (fast == 0 || slow == 0 || distance == 0) return IndicatorError::zero_period();
    if (fast >= slow) {
      return IndicatorError::invalid_period("AwesomeOscillatorHistogram fast must be strictly less than slow");
    }
    if (auto e = AwesomeOscillator::check(fast, slow)) return *e;
    if (distance > MAX_PERIOD) return IndicatorError::period_too_long();
    auto ao = AwesomeOscillator::create(fast, slow);
    if (!ao) return ao.error();
    return AwesomeOscillatorHistogram(std::move(*ao), distance);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto ao = ao_.push(ctx.candle);
    if (!ao) return std::nullopt;
    values_.push(*ao);
    if (!values_.full()) return std::nullopt;
    // With distance 2 the window holds three values, so the result is ao now minus ao two values
    // back.
    return *ao - values_.oldest();
  }
  // For example, slow 34 and distance 5 give 34 + 6 - 1 = 39 candles.
  std::size_t warmup_period() const { return ao_.warmup_period() + values_.capacity() - 1; }

 private:
  AwesomeOscillatorHistogram(AwesomeOscillator ao, std::size_t distance)
      : values_(distance + 1), ao_(std::move(ao)) {}

  RingWindow<double> values_;  // the newest value and the c before it
  AwesomeOscillator ao_;
};

}  // namespace

FactoryResult build_AwesomeOscillatorHistogram(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &AwesomeOscillatorHistogram::create);
}

}  // namespace zk
