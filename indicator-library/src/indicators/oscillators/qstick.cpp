/*
 * Averages candle bodies. Each valid candle's close minus open goes into a simple average of the
 * given period, and its value is returned once defined.
 */
#include "averages/sma.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The simple average of the candle bodies, close - open.
class Qstick {
 public:
  static Result<Qstick, IndicatorError> create(std::size_t period) {
    auto state = SmaWithPeriod::create(period);
    if (!state) return state.error();
    return Qstick(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    // An invalid candle is skipped and never enters the average.
    if (validate_candle(c)) return std::nullopt;
    // Falling candles give negative bodies, so the average is signed.
    return s_.sma.push(c.close - c.open);
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit Qstick(SmaWithPeriod state) : s_(std::move(state)) {}

  SmaWithPeriod s_;
};

}  // namespace

FactoryResult build_Qstick(const Params& p) { return build_with<Usize>(p, &Qstick::create); }

}  // namespace zk
