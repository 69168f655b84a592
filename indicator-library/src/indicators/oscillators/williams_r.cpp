#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The close's distance below the highest high of the last p candles, as a
// share of their range on a 0 to -100 scale; -50 for a window without range.
class WilliamsR {
 public:
  static Result<WilliamsR, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return WilliamsR(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto e = range_.push_extremes(c.high, c.low);
    if (!e) return std::nullopt;
    const double width = e->highest - e->lowest;
    if (width == 0.0) return -50.0;
    return ((e->highest - c.close) * -100.0) / width;
  }
  std::size_t warmup_period() const { return range_.period(); }

 private:
  explicit WilliamsR(std::size_t period) : range_(period) {}

  WindowRange<TieGoesTo::Newest> range_;  // of the last p candles
};

}  // namespace

FactoryResult build_WilliamsR(const Params& p) { return build_with<Usize>(p, &WilliamsR::create); }

}  // namespace zk
