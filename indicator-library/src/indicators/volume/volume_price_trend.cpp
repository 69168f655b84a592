#include <optional>
#include <utility>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The volume times the close's relative change, summed from 0 at the first
// valid candle; a bar after a close of 0 adds nothing, since it has no
// relative change.
class VolumePriceTrend {
 public:
  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (const auto pc = std::exchange(previous_close_, c.close)) {
      const double change = *pc == 0.0 ? 0.0 : (c.close - *pc) / *pc;
      total_ = c.volume * change + total_;
    }
    return total_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  std::optional<double> previous_close_;
  double total_ = 0.0;
};

}  // namespace

FactoryResult build_VolumePriceTrend(const Params& p) {
  return p.finish(Result<VolumePriceTrend, IndicatorError>(VolumePriceTrend{}));
}

}  // namespace zk
