#include "kind_builders.hpp"
#include "averages/sma.hpp"
#include "blocks/midpoint.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// +1 when the close stands above the simple average of the median price,
// -1 otherwise (a close equal to it included).
class TtmTrend {
 public:
  static Result<TtmTrend, IndicatorError> create(std::size_t period) {
    auto state = SmaWithPeriod::create(period);
    if (!state) return state.error();
    return TtmTrend(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    auto average = s_.sma.push(price_midpoint(c.low, c.high));
    if (!average) return std::nullopt;
    return c.close > *average ? 1.0 : -1.0;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit TtmTrend(SmaWithPeriod state) : s_(std::move(state)) {}

  SmaWithPeriod s_;
};

}  // namespace

FactoryResult build_TtmTrend(const Params& p) { return build_with<Usize>(p, &TtmTrend::create); }

}  // namespace zk
