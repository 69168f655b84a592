#include <utility>

#include "averages/sma.hpp"
#include "blocks/band_lines.hpp"
#include "blocks/high_low_window.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The simple average of the close with lines m times the window's high-low
// range above and below it.
class HurstChannel : public BandOutputs {
 public:
  // The multiplier is checked before the window length.
  static Result<HurstChannel, IndicatorError> create(std::size_t period, double multiplier) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto sma = Sma::create(period);
    if (!sma) return sma.error();
    return HurstChannel(std::move(*sma), period, multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    ranges_.push(c.high, c.low);
    auto a = sma_.push(c.close);
    if (!a) return std::nullopt;
    const Extremes e = ranges_.extremes();
    return give(around(*a, (e.highest - e.lowest) * multiplier_));
  }
  std::size_t warmup_period() const { return sma_.period(); }

 private:
  HurstChannel(Sma sma, std::size_t period, double multiplier)
      : ranges_(period), sma_(std::move(sma)), multiplier_(multiplier) {}

  HighLowWindow ranges_;
  Sma sma_;
  double multiplier_;
};

}  // namespace

FactoryResult build_HurstChannel(const Params& p) { return build_with<Usize, F64>(p, &HurstChannel::create); }

}  // namespace zk
