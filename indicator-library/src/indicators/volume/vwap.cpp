#include <optional>

#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The volume-weighted average typical price of every valid candle since the
// instance was built, the state of `Vwap` and of `AnchoredVwap` (anchored at
// its first valid candle, which no step moves). Bars without volume still
// enter the sums; while the volume sum is 0 there is no average.
class CumulativeVwap {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    price_volume_ = typical_price(c) * c.volume + price_volume_;
    volume_ = c.volume + volume_;
    if (volume_ == 0.0) return std::nullopt;
    return price_volume_ / volume_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  double price_volume_ = 0.0;
  double volume_ = 0.0;
};

}  // namespace

FactoryResult build_Vwap(const Params& p) { return p.finish(Result<CumulativeVwap, IndicatorError>(CumulativeVwap{})); }

FactoryResult build_AnchoredVwap(const Params& p) {
  return p.finish(Result<CumulativeVwap, IndicatorError>(CumulativeVwap{}));
}

}  // namespace zk
