/*
 * Feeds each valid bar's high-low midpoint to two simple moving averages, the shorter first. Each
 * update returns the short average, and write_outputs gives both averages from the last bar on
 * which both had a value. A bar that fails validation feeds neither average, so the two always see
 * the same midpoints.
 */
#include <array>
#include <span>
#include <string_view>

#include "averages/sma.hpp"
#include "blocks/midpoint.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Two simple moving averages of the bar midpoint, the shorter first.
class TdMovingAverage {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"st1", "st2"};

  // Zero lengths, then their order, then the upper bound; both bounds are
  // checked before either average takes its storage.
  static Result<TdMovingAverage, IndicatorError> create(std::size_t short_period, std::size_t long_period) {
    if (short_period == 0 || long_period == 0) return IndicatorError::zero_period();
    // Equal lengths are rejected too, so ST1 is always strictly shorter than ST2.
    if (short_period >= long_period) {
      return IndicatorError::invalid_period("TD moving average ST1 period must be strictly less than ST2");
    }
    if (short_period > MAX_PERIOD || long_period > MAX_PERIOD) return IndicatorError::period_too_long();
    auto st1 = Sma::create(short_period);
    if (!st1) return st1.error();
    auto st2 = Sma::create(long_period);
    if (!st2) return st2.error();
    return TdMovingAverage(std::move(*st1), std::move(*st2));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double m = price_midpoint(c.high, c.low);
    const auto a = st1_.push(m);
    const auto b = st2_.push(m);
    // No value until both averages give one, so the pair in values_ always comes from the same
    // bar.
    if (!a || !b) return std::nullopt;
    values_ = {*a, *b};
    return *a;
  }
  // ST2 is the longer average, so its period sets the warmup.
  std::size_t warmup_period() const { return st2_.period(); }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = values_[0];
    out[1] = values_[1];
  }

 private:
  TdMovingAverage(Sma st1, Sma st2) : st1_(std::move(st1)), st2_(std::move(st2)) {}

  Sma st1_;
  Sma st2_;
  // Zeros until the first bar on which both averages give a value.
  std::array<double, 2> values_{};
};

}  // namespace

FactoryResult build_TdMovingAverage(const Params& p) {
  return build_with<Usize, Usize>(p, &TdMovingAverage::create);
}

}  // namespace zk
