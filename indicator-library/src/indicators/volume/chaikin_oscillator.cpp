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
    if (auto e = check_fast_slow(fast, slow, "Chaikin Oscillator needs fast < slow")) return *e;
    // Both lengths have passed the stages' own checks.
    return ChaikinOscillator(*Ema::create(fast), *Ema::create(slow));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double total = line_.push(c);
    if (!std::isfinite(total)) return std::nullopt;
    const auto f = fast_.push(total);
    const auto s = slow_.push(total);
    if (!f || !s) return std::nullopt;
    return *f - *s;
  }
  std::size_t warmup_period() const { return slow_.period(); }

 private:
  ChaikinOscillator(Ema fast, Ema slow) : fast_(fast), slow_(slow) {}

  Adl line_;
  Ema fast_;
  Ema slow_;
};

}  // namespace

FactoryResult build_ChaikinOscillator(const Params& p) {
  return build_with<Usize, Usize>(p, &ChaikinOscillator::create);
}

}  // namespace zk
