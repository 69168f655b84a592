#include <algorithm>

#include "averages/atr.hpp"
#include "averages/sma.hpp"
#include "blocks/band_lines.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The simple average of the close with lines m average true ranges above and
// below it; the average and the true-range stage have their own lengths.
class StarcBands : public BandOutputs {
 public:
  // The multiplier first, then the average's length, then the true range's.
  static Result<StarcBands, IndicatorError> create(std::size_t sma_period, std::size_t atr_period,
                                                   double multiplier) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    if (auto e = check_period(sma_period)) return *e;
    if (auto e = check_period(atr_period)) return *e;
    return StarcBands(*Sma::create(sma_period), *Atr::create(atr_period), multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto a = sma_.push(ctx.candle.close);
    const auto atr = atr_.push(ctx.candle);
    if (!a || !atr) return std::nullopt;
    return give(around(*a, *atr * multiplier_));
  }
  std::size_t warmup_period() const { return std::max(sma_.period(), atr_.period()); }

 private:
  StarcBands(Sma sma, Atr atr, double multiplier) : sma_(std::move(sma)), atr_(atr), multiplier_(multiplier) {}

  Sma sma_;
  Atr atr_;
  double multiplier_;
};

}  // namespace

FactoryResult build_StarcBands(const Params& p) { return build_with<Usize, Usize, F64>(p, &StarcBands::create); }

}  // namespace zk
