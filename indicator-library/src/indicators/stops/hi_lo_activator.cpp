#include <utility>

#include "blocks/rolling_sum.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Gann's HiLo activator: the trend turns up on a close strictly above the
// previous candle's average of highs and down on one strictly below its
// average of lows; the value is the previous average of lows in an up trend
// and of highs in a down trend. So the first value needs one candle after the
// first full window.
class HiLoActivator {
 public:
  static Result<HiLoActivator, IndicatorError> create(std::size_t period) {
    auto highs = RollingSum::create(period);
    if (!highs) return highs.error();
    auto lows = RollingSum::create(period);
    if (!lows) return lows.error();
    return HiLoActivator(std::move(*highs), std::move(*lows));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    // Pushed together, the two sums are also recomputed together.
    highs_.push(c.high);
    lows_.push(c.low);
    if (!highs_.full()) return std::nullopt;
    const double n = static_cast<double>(highs_.period());
    const Averages now{highs_.sum() / n, lows_.sum() / n};
    const std::optional<Averages> before = std::exchange(previous_, now);
    if (!before) return std::nullopt;
    if (c.close > before->high) {
      up_ = true;
    } else if (c.close < before->low) {
      up_ = false;
    }
    return up_ ? before->low : before->high;
  }
  std::size_t warmup_period() const { return highs_.period() + 1; }

 private:
  struct Averages {
    double high;
    double low;
  };

  HiLoActivator(RollingSum highs, RollingSum lows) : highs_(std::move(highs)), lows_(std::move(lows)) {}

  std::optional<Averages> previous_;
  RollingSum highs_;
  RollingSum lows_;
  bool up_ = true;
};

}  // namespace

FactoryResult build_HiLoActivator(const Params& p) { return build_with<Usize>(p, &HiLoActivator::create); }

}  // namespace zk
