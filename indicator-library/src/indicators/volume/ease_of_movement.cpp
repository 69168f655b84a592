#include <optional>
#include <utility>

#include "blocks/midpoint.hpp"
#include "blocks/rolling_sum.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The mean over the last p bars of the midpoint's move times the bar's range,
// per 100,000,000 units of volume: how far price travels for the volume it
// takes. A bar that traded nothing contributes 0. The first valid candle only
// gives the previous midpoint.
class EaseOfMovement {
 public:
  static Result<EaseOfMovement, IndicatorError> create(std::size_t period) {
    auto values = RollingSum::create(period);
    if (!values) return values.error();
    return EaseOfMovement(std::move(*values));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double mid = price_midpoint(c.high, c.low);
    const auto previous_mid = std::exchange(previous_mid_, mid);
    if (!previous_mid) return std::nullopt;
    const double x =
        c.volume == 0.0 ? 0.0 : (((mid - *previous_mid) * (c.high - c.low)) * kVolumeScale) / c.volume;
    values_.push(x);
    if (!values_.full()) return std::nullopt;
    return values_.sum() / static_cast<double>(values_.period());
  }
  std::size_t warmup_period() const { return values_.period() + 1; }

 private:
  static constexpr double kVolumeScale = 100'000'000.0;

  explicit EaseOfMovement(RollingSum values) : values_(std::move(values)) {}

  std::optional<double> previous_mid_;
  RollingSum values_;
};

}  // namespace

FactoryResult build_EaseOfMovement(const Params& p) { return build_with<Usize>(p, &EaseOfMovement::create); }

}  // namespace zk
