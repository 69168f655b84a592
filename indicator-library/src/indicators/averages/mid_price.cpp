#include "kind_builders.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/window_extreme.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The midpoint of the highest high and the lowest low of the last p candles.
class MidPrice {
 public:
  static Result<MidPrice, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return MidPrice(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto e = range_.push_extremes(ctx.candle.high, ctx.candle.low);
    if (!e) return std::nullopt;
    return price_midpoint(e->lowest, e->highest);
  }
  std::size_t warmup_period() const { return range_.period(); }

 private:
  explicit MidPrice(std::size_t period) : range_(period) {}

  WindowRange<> range_;  // the highs and lows of the last p candles
};

}  // namespace

FactoryResult build_MidPrice(const Params& p) { return build_with<Usize>(p, &MidPrice::create); }

}  // namespace zk
