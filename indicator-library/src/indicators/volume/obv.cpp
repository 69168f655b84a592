#include <optional>
#include <utility>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// On-balance volume: the bar's volume added on a higher close, taken away on a
// lower one, from 0 at the first valid candle.
class Obv {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (const auto pc = std::exchange(previous_close_, c.close)) {
      if (c.close > *pc) {
        total_ = total_ + c.volume;
      } else if (c.close < *pc) {
        total_ = total_ - c.volume;
      }
    }
    return total_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  std::optional<double> previous_close_;
  double total_ = 0.0;
};

}  // namespace

FactoryResult build_Obv(const Params& p) { return p.finish(Result<Obv, IndicatorError>(Obv{})); }

}  // namespace zk
