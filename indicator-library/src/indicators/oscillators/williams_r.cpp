#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The close's distance below the highest high of the last p candles, as a
// share of their range on a 0 to -100 scale; -50 for a window without range.
class WilliamsR {
 public:
  static Result<WilliamsR, IndicatorError> create(std::size_t period) {
    auto state = CandleWindow::create(period);
    if (!state) return state.error();
    return WilliamsR(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto e = s_.push_extremes(c);
    if (!e) return std::nullopt;
    const double range = e->highest - e->lowest;
    if (range == 0.0) return -50.0;
    return ((e->highest - c.close) * -100.0) / range;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit WilliamsR(CandleWindow state) : s_(std::move(state)) {}

  CandleWindow s_;
};

}  // namespace

FactoryResult build_WilliamsR(const Params& p) { return build_with<Usize>(p, &WilliamsR::create); }

}  // namespace zk
