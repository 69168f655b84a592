#include "averages/ema.hpp"
#include "kind_builders.hpp"
#include "blocks/heikin_ashi_chart.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The Heikin-Ashi bars of the candles' four prices, each first smoothed by an
// exponential stage of length N. The stages start together on the N-th valid
// candle, at the means of their first N prices, and the chart starts there.
class SmoothedHeikinAshi {
 public:
  static constexpr auto kOutputs = HeikinAshiChart::kOutputs;

  static Result<SmoothedHeikinAshi, IndicatorError> create(std::size_t period) {
    auto stage = Ema::create(period);
    if (!stage) return stage.error();
    return SmoothedHeikinAshi(*stage);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto open = open_.push(c.open);
    const auto high = high_.push(c.high);
    const auto low = low_.push(c.low);
    const auto close = close_.push(c.close);
    if (!open) return std::nullopt;
    return chart_.push(*open, *high, *low, *close);
  }
  std::size_t warmup_period() const { return open_.period(); }
  void write_outputs(std::span<double, 4> out) const { chart_.write_outputs(out); }

 private:
  explicit SmoothedHeikinAshi(const Ema& stage) : open_(stage), high_(stage), low_(stage), close_(stage) {}

  Ema open_;
  Ema high_;
  Ema low_;
  Ema close_;
  HeikinAshiChart chart_;
};

}  // namespace

FactoryResult build_SmoothedHeikinAshi(const Params& p) { return build_with<Usize>(p, &SmoothedHeikinAshi::create); }

}  // namespace zk
