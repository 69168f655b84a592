#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "blocks/chandelier_stops.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Stops hung a multiple of the average true range below the highest high and
// above the lowest low of the last N candles.
class ChandelierExit {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"long_stop", "short_stop"};

  static Result<ChandelierExit, IndicatorError> create(std::size_t period, double multiplier) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto atr = Atr::create(period);
    if (!atr) return atr.error();
    return ChandelierExit(ChandelierStops(*atr, multiplier));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto s = stops_.push(ctx.candle);
    if (!s) return std::nullopt;
    last_ = *s;
    return s->below_high;
  }
  std::size_t warmup_period() const { return stops_.period(); }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = last_.below_high;
    out[1] = last_.above_low;
  }

 private:
  explicit ChandelierExit(ChandelierStops stops) : stops_(std::move(stops)) {}

  ChandelierStops stops_;
  ChandelierStops::Stops last_{};
};

}  // namespace

FactoryResult build_ChandelierExit(const Params& p) { return build_with<Usize, F64>(p, &ChandelierExit::create); }

}  // namespace zk
