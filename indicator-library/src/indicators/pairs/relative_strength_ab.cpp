#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>

#include "averages/sma.hpp"
#include "blocks/rsi.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The ratio of the close to the reference, with its simple moving average
// and its Wilder RSI. Both cores take every accepted ratio from the first
// step on, so the one that is ready first keeps moving while the other
// fills. A negative reference is taken; a zero one has no ratio.
class RelativeStrengthAB {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"ratio", "ratio_ma", "ratio_rsi"};

  static Result<RelativeStrengthAB, IndicatorError> create(std::size_t sma_period, std::size_t rsi_period) {
    auto sma = Sma::create(sma_period);
    if (!sma) return sma.error();
    auto rsi = Rsi::create(rsi_period);
    if (!rsi) return rsi.error();
    return RelativeStrengthAB(std::move(*rsi), std::move(*sma));
  }

  std::optional<double> update(const BarContext& ctx) {
    const double c = ctx.candle.close;
    if (!ctx.reference || !std::isfinite(c) || !std::isfinite(*ctx.reference) || *ctx.reference == 0.0) {
      return std::nullopt;
    }
    // A ratio that overflows is refused by both cores and changes nothing.
    const double ratio = c / *ctx.reference;
    const std::optional<double> average = sma_.push(ratio);
    const std::optional<double> strength = rsi_.push(ratio);
    if (!average || !strength) return std::nullopt;
    last_ = {ratio, *average, *strength};
    return ratio;
  }
  std::size_t warmup_period() const { return std::max(sma_.period(), rsi_.warmup_period()); }
  void write_outputs(std::span<double, 3> out) const { copy_outputs(last_, out); }

 private:
  RelativeStrengthAB(Rsi rsi, Sma sma) : rsi_(std::move(rsi)), sma_(std::move(sma)) {}

  Rsi rsi_;
  Sma sma_;
  std::array<double, 3> last_{};
};

}  // namespace

FactoryResult build_RelativeStrengthAB(const Params& p) {
  return build_with<Usize, Usize>(p, &RelativeStrengthAB::create);
}

}  // namespace zk
