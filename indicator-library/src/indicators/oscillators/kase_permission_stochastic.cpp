#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "averages/ema.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The raw stochastic of the last p candles (50 for a window without range),
// smoothed by an exponential stage ("fast") and that again by a second one
// ("slow"). A value that is not finite stops the step before the next stage.
class KasePermissionStochastic {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"fast", "slow"};

  static Result<KasePermissionStochastic, IndicatorError> create(std::size_t period, std::size_t smoothing) {
    if (auto e = check_period(period)) return *e;
    auto fast = Ema::create(smoothing);
    if (!fast) return fast.error();
    return KasePermissionStochastic(period, *fast);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto e = range_.push_extremes(c.high, c.low);
    if (!e) return std::nullopt;
    const double raw = e->highest > e->lowest ? ((c.close - e->lowest) * 100.0) / (e->highest - e->lowest) : 50.0;
    if (!std::isfinite(raw)) return std::nullopt;
    const auto fast = fast_.push(raw);
    if (!fast || !std::isfinite(*fast)) return std::nullopt;
    const auto slow = slow_.push(*fast);
    if (!slow) return std::nullopt;
    fast_value_ = *fast;
    slow_value_ = *slow;
    return fast_value_;
  }
  std::size_t warmup_period() const { return range_.period() + 2 * fast_.period() - 2; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = fast_value_;
    out[1] = slow_value_;
  }

 private:
  KasePermissionStochastic(std::size_t period, const Ema& stage) : range_(period), fast_(stage), slow_(stage) {}

  WindowRange<TieGoesTo::Newest> range_;  // of the last p candles
  Ema fast_;
  Ema slow_;
  double fast_value_ = 0.0;
  double slow_value_ = 0.0;
};

}  // namespace

FactoryResult build_KasePermissionStochastic(const Params& p) {
  return build_with<Usize, Usize>(p, &KasePermissionStochastic::create);
}

}  // namespace zk
