#include <optional>

#include "kind_builders.hpp"
#include "validation.hpp"
#include "volume/williams_ad.hpp"

namespace zk {
namespace {

// The Williams accumulation/distribution line itself; its first value comes
// with the second valid candle.
class Wad {
 public:
  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    return line_.push(ctx.candle);
  }
  std::size_t warmup_period() const { return 2; }

 private:
  WilliamsAdLine line_;
};

}  // namespace

FactoryResult build_Wad(const Params& p) { return p.finish(Result<Wad, IndicatorError>(Wad{})); }

}  // namespace zk
