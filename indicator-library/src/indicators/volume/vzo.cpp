#include <optional>
#include <utility>

#include "averages/ema.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The volume zone oscillator: the exponential average of the volume signed by
// the close's move (0 on an unchanged close) as a percentage of the
// exponential average of the volume; 0 while that average is 0. The first
// valid candle only gives the previous close.
class Vzo {
 public:
  static Result<Vzo, IndicatorError> create(std::size_t period) {
    auto stage = Ema::create(period);
    if (!stage) return stage.error();
    return Vzo(*stage, *stage);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto previous_close = std::exchange(previous_close_, c.close);
    if (!previous_close) return std::nullopt;
    double signed_volume = 0.0;
    if (c.close > *previous_close) {
      signed_volume = c.volume;
    } else if (c.close < *previous_close) {
      signed_volume = -c.volume;
    }
    const auto zone = signed_volume_.push(signed_volume);
    const auto total = volume_.push(c.volume);
    if (!zone || !total) return std::nullopt;
    if (*total == 0.0) return 0.0;
    return (*zone * 100.0) / *total;
  }
  std::size_t warmup_period() const { return volume_.period() + 1; }

 private:
  Vzo(Ema signed_volume, Ema volume) : signed_volume_(signed_volume), volume_(volume) {}

  std::optional<double> previous_close_;
  Ema signed_volume_;
  Ema volume_;
};

}  // namespace

FactoryResult build_Vzo(const Params& p) { return build_with<Usize>(p, &Vzo::create); }

}  // namespace zk
