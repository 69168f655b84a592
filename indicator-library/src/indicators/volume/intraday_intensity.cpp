#include <optional>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Where the close sits in the bar's range, from -v at the low to +v at the
// high; 0 for a bar without range. Nothing is carried between bars.
class IntradayIntensity {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double r = c.high - c.low;
    if (r > 0.0) return (c.volume * (((c.close + c.close) - c.high) - c.low)) / r;
    return 0.0;
  }
  std::size_t warmup_period() const { return 1; }
};

}  // namespace

FactoryResult build_IntradayIntensity(const Params& p) {
  return p.finish(Result<IntradayIntensity, IndicatorError>(IntradayIntensity{}));
}

}  // namespace zk
