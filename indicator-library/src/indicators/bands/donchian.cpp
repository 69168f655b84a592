#include "blocks/band_lines.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The highest high and the lowest low of the last n candles, and their
// midpoint.
class Donchian : public BandOutputs {
 public:
  static Result<Donchian, IndicatorError> create(std::size_t period) {
    auto state = CandleWindow::create(period);
    if (!state) return state.error();
    return Donchian(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto e = s_.push_extremes(ctx.candle);
    if (!e) return std::nullopt;
    return give({e->highest, price_midpoint(e->lowest, e->highest), e->lowest});
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit Donchian(CandleWindow state) : s_(std::move(state)) {}

  CandleWindow s_;
};

}  // namespace

FactoryResult build_Donchian(const Params& p) { return build_with<Usize>(p, &Donchian::create); }

}  // namespace zk
