#include "averages/atr.hpp"
#include "blocks/band_lines.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The close with lines m average true ranges above and below it.
class AtrBands : public BandOutputs {
 public:
  // The multiplier is checked before the window length.
  static Result<AtrBands, IndicatorError> create(std::size_t period, double multiplier) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto atr = Atr::create(period);
    if (!atr) return atr.error();
    return AtrBands(*atr, multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto atr = atr_.push(ctx.candle);
    if (!atr) return std::nullopt;
    return give(around(ctx.candle.close, *atr * multiplier_));
  }
  std::size_t warmup_period() const { return atr_.period(); }

 private:
  AtrBands(Atr atr, double multiplier) : atr_(atr), multiplier_(multiplier) {}

  Atr atr_;
  double multiplier_;
};

}  // namespace

FactoryResult build_AtrBands(const Params& p) { return build_with<Usize, F64>(p, &AtrBands::create); }

}  // namespace zk
