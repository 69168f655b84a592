#include "blocks/band_lines.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The highest high and the lowest low of the last n candles, and their
// midpoint.
class Donchian : public BandOutputs {
 public:
  static Result<Donchian, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return Donchian(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto e = range_.push_extremes(ctx.candle.high, ctx.candle.low);
    if (!e) return std::nullopt;
    return give({e->highest, price_midpoint(e->lowest, e->highest), e->lowest});
  }
  std::size_t warmup_period() const { return range_.period(); }

 private:
  explicit Donchian(std::size_t period) : range_(period) {}

  WindowRange<> range_;  // the highs and lows of the last n candles
};

}  // namespace

FactoryResult build_Donchian(const Params& p) { return build_with<Usize>(p, &Donchian::create); }

}  // namespace zk
