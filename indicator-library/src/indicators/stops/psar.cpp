#include "kind_builders.hpp"
#include "blocks/parabolic_run.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The parabolic stop-and-reverse with one acceleration schedule for both
// directions. It always starts long from the first candle's low; a reversal
// puts the stop at the old run's extreme. The value is the stop after this
// candle.
class Psar {
 public:
  static Result<Psar, IndicatorError> create(double af_start, double step, double af_max) {
    if (!finite_positive(af_start) || !finite_positive(step) || !finite_positive(af_max)) {
      return IndicatorError::non_positive_multiplier();
    }
    if (af_start > af_max) return IndicatorError::invalid_period("af_start must be <= af_max");
    return Psar(AccelerationSchedule{af_start, step, af_max});
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!run_.started()) {
      run_.start(c.high, c.low, false, c.low, c.high, schedule_.initial);
      return std::nullopt;
    }
    run_.advance(c.high, c.low, schedule_, schedule_, [](bool, double extreme) { return extreme; });
    return run_.stop();
  }
  std::size_t warmup_period() const { return 2; }

 private:
  explicit Psar(AccelerationSchedule schedule) : schedule_(schedule) {}

  AccelerationSchedule schedule_;
  ParabolicRun run_;
};

}  // namespace

FactoryResult build_Psar(const Params& p) { return build_with<F64, F64, F64>(p, &Psar::create); }

}  // namespace zk
