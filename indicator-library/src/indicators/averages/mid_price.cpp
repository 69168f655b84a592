#include "kind_builders.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/windows.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The midpoint of the highest high and the lowest low of the last p candles.
class MidPrice {
 public:
  static Result<MidPrice, IndicatorError> create(std::size_t period) {
    auto state = CandleWindow::create(period);
    if (!state) return state.error();
    return MidPrice(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto e = s_.push_extremes(ctx.candle);
    if (!e) return std::nullopt;
    return price_midpoint(e->lowest, e->highest);
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit MidPrice(CandleWindow state) : s_(std::move(state)) {}

  CandleWindow s_;
};

}  // namespace

FactoryResult build_MidPrice(const Params& p) { return build_with<Usize>(p, &MidPrice::create); }

}  // namespace zk
