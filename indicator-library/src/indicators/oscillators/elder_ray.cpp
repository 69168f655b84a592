/*
 * Computes the Elder ray. Each valid candle's close feeds an exponential average. Once the average
 * yields a value, the high minus it is stored as bull power and the low minus it as bear power.
 * update returns bull power, and write_outputs reports both.
 */
#include <array>
#include <span>
#include <string_view>

#include "averages/ema.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The high (bull power) and the low (bear power) against the exponential
// average of the close.
class ElderRay {
 public:
  // Names of the two outputs, in the slot order write_outputs fills.
  static constexpr std::array<std::string_view, 2> kOutputs{"bull_power", "bear_power"};

  static Result<ElderRay, IndicatorError> create(std::size_t period) {
    auto stage = Ema::create(period);
    if (!stage) return stage.error();
    return ElderRay(*stage);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto ema = stage_.push(c.close);
    // Until the average yields, bull_ and bear_ keep their last values, which are 0 at first.
    if (!ema) return std::nullopt;
    bull_ = c.high - *ema;
    bear_ = c.low - *ema;
    return bull_;
  }
  std::size_t warmup_period() const { return stage_.period(); }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = bull_;
    out[1] = bear_;
  }

 private:
  explicit ElderRay(const Ema& stage) : stage_(stage) {}

  Ema stage_;
  double bull_ = 0.0;
  double bear_ = 0.0;
};

}  // namespace

FactoryResult build_ElderRay(const Params& p) { return build_with<Usize>(p, &ElderRay::create); }

}  // namespace zk
