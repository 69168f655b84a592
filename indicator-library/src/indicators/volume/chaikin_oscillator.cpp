#include <cmath>
#include <optional>

#include "averages/ema.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"
#include "volume/adl.hpp"
#include "volume/fast_slow.hpp"

namespace zk {
namespace {

// The fast exponential average of the accumulation/distribution line less its
// slow one. A line that has overflowed keeps its total but feeds neither
// average, so the kind gives nothing from then on.
class ChaikinOscillator {
 public:
  static Result<ChaikinOscillator, IndicatorError> create(std::size_t fast, std::size_t slow) {
    auto averages = FastSlow<Ema>::create(fast, slow, "Chaikin Oscillator needs fast < slow");
    if (!averages) return averages.error();
    return ChaikinOscillator(*averages);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double total = line_.push(c);
    if (!std::isfinite(total)) return std::nullopt;
    const auto averages = averages_.push(total);
    if (!averages) return std::nullopt;
    return averages->fast - averages->slow;
  }
  std::size_t warmup_period() const { return averages_.slow_period(); }

 private:
  explicit ChaikinOscillator(FastSlow<Ema> averages) : averages_(averages) {}

  Adl line_;
  FastSlow<Ema> averages_;
};

}  // namespace

FactoryResult build_ChaikinOscillator(const Params& p) {
  return build_with<Usize, Usize>(p, &ChaikinOscillator::create);
}

}  // namespace zk
