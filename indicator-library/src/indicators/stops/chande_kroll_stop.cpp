#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "blocks/chandelier_stops.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Chande and Kroll's stop. The first stage is the chandelier stops of the
// last p candles, HH - x ATR and LL + x ATR; the second takes the highest of
// the last q of the first as "stop_short" and the lowest of the last q of the
// second as "stop_long". The names are meant as they stand: with a channel
// narrower than twice the offset, "stop_long" lies above "stop_short".
class ChandeKrollStop {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"stop_long", "stop_short"};

  static Result<ChandeKrollStop, IndicatorError> create(std::size_t atr_period, double multiplier,
                                                        std::size_t stop_period) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    if (auto e = check_period(stop_period)) return *e;
    auto atr = Atr::create(atr_period);
    if (!atr) return atr.error();
    return ChandeKrollStop(ChandelierStops(*atr, multiplier), stop_period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto s = first_.push(ctx.candle);
    if (!s) return std::nullopt;
    stops_.push(s->below_high, s->above_low);
    if (!stops_.full()) return std::nullopt;
    last_ = stops_.extremes();
    return last_.lowest;
  }
  std::size_t warmup_period() const { return first_.period() + stops_.period() - 1; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = last_.lowest;
    out[1] = last_.highest;
  }

 private:
  ChandeKrollStop(ChandelierStops first, std::size_t stop_period)
      : first_(std::move(first)), stops_(stop_period) {}

  ChandelierStops first_;
  HighLowWindow stops_;  // the last q high stops and low stops
  Extremes last_;
};

}  // namespace

FactoryResult build_ChandeKrollStop(const Params& p) {
  return build_with<Usize, F64, Usize>(p, &ChandeKrollStop::create);
}

}  // namespace zk
