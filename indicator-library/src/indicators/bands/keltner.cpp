#include <algorithm>
#include <cmath>

#include "averages/atr.hpp"
#include "averages/ema.hpp"
#include "blocks/band_lines.hpp"
#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The exponential average of the typical price with lines m average true
// ranges above and below it.
//
// A typical price that overflows is not taken by the exponential stage, while
// the true-range stage still takes the candle: the two stages then cover
// different bars. This happens only for prices near the largest double and is
// kept as the kind's rule.
class Keltner : public BandOutputs {
 public:
  // The multiplier first, then the exponential length, then the true range's.
  static Result<Keltner, IndicatorError> create(std::size_t ema_period, std::size_t atr_period, double multiplier) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto ema = Ema::create(ema_period);
    if (!ema) return ema.error();
    auto atr = Atr::create(atr_period);
    if (!atr) return atr.error();
    return Keltner(*ema, *atr, multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double typical = typical_price(c);
    std::optional<double> e;
    if (std::isfinite(typical)) e = ema_.push(typical);
    const auto atr = atr_.push(c);
    if (!e || !atr) return std::nullopt;
    return give(around(*e, *atr * multiplier_));
  }
  std::size_t warmup_period() const { return std::max(ema_.period(), atr_.period()); }

 private:
  Keltner(Ema ema, Atr atr, double multiplier) : ema_(ema), atr_(atr), multiplier_(multiplier) {}

  Ema ema_;
  Atr atr_;
  double multiplier_;
};

}  // namespace

FactoryResult build_Keltner(const Params& p) { return build_with<Usize, Usize, F64>(p, &Keltner::create); }

}  // namespace zk
