#include <optional>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The bar's range per unit of volume; a bar that traded nothing (a volume of
// -0 included) has no such measure and gives no value.
class MarketFacilitationIndex {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (c.volume == 0.0) return std::nullopt;
    return (c.high - c.low) / c.volume;
  }
  std::size_t warmup_period() const { return 1; }
};

}  // namespace

FactoryResult build_MarketFacilitationIndex(const Params& p) {
  return p.finish(Result<MarketFacilitationIndex, IndicatorError>(MarketFacilitationIndex{}));
}

}  // namespace zk
