#include <cmath>

#include "averages/atr.hpp"
#include "averages/ema.hpp"
#include "averages/sma.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The pretty good oscillator: the close's distance from its simple average in
// units of the true range smoothed exponentially (not Wilder's average). A
// smoothed range that is not positive repeats the latest value.
class Pgo {
 public:
  static Result<Pgo, IndicatorError> create(std::size_t period) {
    auto closes = Sma::create(period);
    if (!closes) return closes.error();
    auto ranges = Ema::create(period);
    if (!ranges) return ranges.error();
    return Pgo(*ranges, std::move(*closes));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto sma = closes_.push(c.close);
    const double tr = true_range(c, previous_close_);
    previous_close_ = c.close;
    if (!std::isfinite(tr)) return std::nullopt;
    const auto atr = ranges_.push(tr);
    if (!atr || !sma) return std::nullopt;
    if (*atr <= 0.0) return again(value_);
    return kept(value_, (c.close - *sma) / *atr);
  }
  std::size_t warmup_period() const { return closes_.period(); }

 private:
  Pgo(const Ema& ranges, Sma closes) : ranges_(ranges), closes_(std::move(closes)) {}

  std::optional<double> previous_close_;
  std::optional<double> value_;
  Ema ranges_;  // true ranges
  Sma closes_;
};

}  // namespace

FactoryResult build_Pgo(const Params& p) { return build_with<Usize>(p, &Pgo::create); }

}  // namespace zk
