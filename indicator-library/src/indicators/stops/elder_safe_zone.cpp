#include <algorithm>
#include <span>
#include <utility>

#include "blocks/rolling_sum.hpp"
#include "blocks/trailing_run.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Elder's SafeZone: a long stop below the candle's low by a multiple of the
// average downside penetration of the previous low, a short stop above its
// high by a multiple of the average upside penetration. The averages divide by
// the number of candles that penetrated (0 when none did), not by N.
class ElderSafeZone {
 public:
  static constexpr auto kOutputs = TrailingRun::kOutputs;

  static Result<ElderSafeZone, IndicatorError> create(std::size_t period, double multiplier) {
    if (auto e = check_period(period)) return *e;
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto downs = RollingSum::create(period);
    if (!downs) return downs.error();
    auto ups = RollingSum::create(period);
    if (!ups) return ups.error();
    return ElderSafeZone(std::move(*downs), std::move(*ups), multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto previous = std::exchange(previous_, Bar{c.high, c.low});
    if (!previous) return std::nullopt;
    downs_.push(std::max(previous->low - c.low, 0.0));
    ups_.push(std::max(c.high - previous->high, 0.0));
    if (!downs_.full()) return std::nullopt;
    const double long_level = c.low - penetration(downs_) * multiplier_;
    const double short_level = penetration(ups_) * multiplier_ + c.high;
    if (!run_.started()) {
      run_.start(1.0, long_level);
    } else {
      run_.advance(c.close, long_level, short_level, long_level, short_level);
    }
    return run_.stop;
  }
  std::size_t warmup_period() const { return downs_.period() + 1; }
  void write_outputs(std::span<double, 2> out) const { run_.write_outputs(out); }

 private:
  struct Bar {
    double high;
    double low;
  };

  ElderSafeZone(RollingSum downs, RollingSum ups, double multiplier)
      : downs_(std::move(downs)), ups_(std::move(ups)), multiplier_(multiplier) {}

  // Penetrations are never negative, so the window's non-zero values are the
  // candles that penetrated.
  static double penetration(const RollingSum& w) {
    const std::size_t count = w.nonzero();
    return count > 0 ? w.sum() / static_cast<double>(count) : 0.0;
  }

  std::optional<Bar> previous_;
  RollingSum downs_;  // downside penetrations of the previous low
  RollingSum ups_;    // upside penetrations of the previous high
  double multiplier_;
  TrailingRun run_;
};

}  // namespace

FactoryResult build_ElderSafeZone(const Params& p) { return build_with<Usize, F64>(p, &ElderSafeZone::create); }

}  // namespace zk
