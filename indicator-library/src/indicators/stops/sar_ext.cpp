#include <cmath>

#include "blocks/parabolic_run.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The parabolic stop-and-reverse with a chosen start, an offset applied to
// the stop on each reversal and separate schedules for long and short runs.
// Its value carries the direction in its sign: the stop during a long run,
// its negation during a short one.
class SarExt {
 public:
  static Result<SarExt, IndicatorError> create(double start, double offset, double long_initial, double long_step,
                                               double long_maximum, double short_initial, double short_step,
                                               double short_maximum) {
    if (!std::isfinite(start) || !finite_non_negative(offset)) return IndicatorError::non_positive_multiplier();
    const AccelerationSchedule longs{long_initial, long_step, long_maximum};
    const AccelerationSchedule shorts{short_initial, short_step, short_maximum};
    if (auto e = check_schedule(longs)) return *e;
    if (auto e = check_schedule(shorts)) return *e;
    return SarExt(start, offset, longs, shorts);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!run_.started()) {
      // Above zero the start value is a long stop, below zero its magnitude
      // is a short stop, and zero starts long from the first low.
      if (start_ < 0.0) {
        run_.start(c.high, c.low, true, -start_, c.low, shorts_.initial);
      } else {
        run_.start(c.high, c.low, false, start_ > 0.0 ? start_ : c.low, c.high, longs_.initial);
      }
      return std::nullopt;
    }
    const double offset = offset_;
    run_.advance(c.high, c.low, longs_, shorts_, [offset](bool to_short, double extreme) {
      const double shift = std::fabs(extreme) * offset;
      return to_short ? shift + extreme : extreme - shift;
    });
    return run_.is_short() ? -run_.stop() : run_.stop();
  }
  std::size_t warmup_period() const { return 2; }

 private:
  SarExt(double start, double offset, AccelerationSchedule longs, AccelerationSchedule shorts)
      : start_(start), offset_(offset), longs_(longs), shorts_(shorts) {}

  static std::optional<IndicatorError> check_schedule(const AccelerationSchedule& s) {
    if (!finite_positive(s.initial) || !finite_positive(s.step) || !finite_positive(s.maximum)) {
      return IndicatorError::non_positive_multiplier();
    }
    if (s.initial > s.maximum) return IndicatorError::invalid_period("acceleration init must be <= max");
    return std::nullopt;
  }

  double start_;
  double offset_;
  AccelerationSchedule longs_;
  AccelerationSchedule shorts_;
  ParabolicRun run_;
};

}  // namespace

FactoryResult build_SarExt(const Params& p) {
  return build_with<F64, F64, F64, F64, F64, F64, F64, F64>(p, &SarExt::create);
}

}  // namespace zk
