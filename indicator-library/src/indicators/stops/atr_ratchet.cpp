#include <array>
#include <span>
#include <string_view>

#include "averages/atr.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A stop that starts an initial multiple of the average true range from the
// close and then creeps towards the price by the ratchet multiple on every
// further bar, flipping to the other side when the close is strictly beyond
// it (a touch holds).
class AtrRatchet {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"value", "direction"};

  static Result<AtrRatchet, IndicatorError> create(std::size_t period, double multiplier, double ratchet) {
    if (!finite_positive(multiplier) || !finite_positive(ratchet)) {
      return IndicatorError::non_positive_multiplier();
    }
    auto atr = Atr::create(period);
    if (!atr) return atr.error();
    return AtrRatchet(*atr, multiplier, ratchet);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& candle = ctx.candle;
    if (validate_candle(candle)) return std::nullopt;
    const auto atr = atr_.push(candle);
    if (!atr) return std::nullopt;
    const double c = candle.close;
    if (direction_ == 0.0) {
      direction_ = 1.0;
      stop_ = c - *atr * multiplier_;
    } else if (direction_ > 0.0) {
      stop_ = stop_ + ratchet_ * *atr;
      if (stop_ > c) {
        direction_ = -1.0;
        stop_ = c + *atr * multiplier_;
      }
    } else {
      stop_ = stop_ - ratchet_ * *atr;
      if (c > stop_) {
        direction_ = 1.0;
        stop_ = c - *atr * multiplier_;
      }
    }
    return stop_;
  }
  std::size_t warmup_period() const { return atr_.period(); }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = stop_;
    out[1] = direction_;
  }

 private:
  AtrRatchet(Atr atr, double multiplier, double ratchet) : atr_(atr), multiplier_(multiplier), ratchet_(ratchet) {}

  Atr atr_;
  double multiplier_;
  double ratchet_;
  double direction_ = 0.0;  // 0 until the first value, then +1 long, -1 short
  double stop_ = 0.0;
};

}  // namespace

FactoryResult build_AtrRatchet(const Params& p) { return build_with<Usize, F64, F64>(p, &AtrRatchet::create); }

}  // namespace zk
