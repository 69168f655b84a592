#include <utility>

#include "blocks/directional_movement.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The midpoint of the current ADX and the oldest of the last n, which is the
// ADX of n - 1 valid candles earlier (not n).
class Adxr {
 public:
  static Result<Adxr, IndicatorError> create(std::size_t period) {
    auto core = DirectionalMovement::create(period);
    if (!core) return core.error();
    return Adxr(*core, RingWindow<double>(period));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto v = core_.push(ctx.candle);
    if (!v) return std::nullopt;
    adx_.push(v->adx);
    if (!adx_.full()) return std::nullopt;
    return price_midpoint(adx_.newest(), adx_.oldest());
  }
  std::size_t warmup_period() const { return 3 * core_.period() - 1; }

 private:
  Adxr(DirectionalMovement core, RingWindow<double> adx) : core_(core), adx_(std::move(adx)) {}

  DirectionalMovement core_;
  RingWindow<double> adx_;
};

}  // namespace

FactoryResult build_Adxr(const Params& p) { return build_with<Usize>(p, &Adxr::create); }

}  // namespace zk
