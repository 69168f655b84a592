#include <algorithm>

#include "averages/atr.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// A stop a multiple d of the average true range from the close. While closes
// stay above it, it trails c - d and never falls; while they stay below, it
// trails c + d and never rises. A close that crosses it (or one that sits
// exactly on it) puts it at c - d or c + d afresh.
class AtrTrailingStop {
 public:
  static Result<AtrTrailingStop, IndicatorError> create(std::size_t period, double multiplier) {
    if (!finite_positive(multiplier)) return IndicatorError::non_positive_multiplier();
    auto atr = Atr::create(period);
    if (!atr) return atr.error();
    return AtrTrailingStop(*atr, multiplier);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& candle = ctx.candle;
    if (validate_candle(candle)) return std::nullopt;
    const auto atr = atr_.push(candle);
    if (!atr) return std::nullopt;
    const double d = *atr * multiplier_;
    const double c = candle.close;
    double stop = c - d;
    if (stop_) {
      const double s = *stop_;
      const double pc = *previous_close_;
      if (c > s) {
        stop = pc > s ? std::max(c - d, s) : c - d;
      } else {
        stop = s > c && s > pc ? std::min(c + d, s) : c + d;
      }
    }
    previous_close_ = c;
    stop_ = stop;
    return stop;
  }
  std::size_t warmup_period() const { return atr_.period(); }

 private:
  AtrTrailingStop(Atr atr, double multiplier) : atr_(atr), multiplier_(multiplier) {}

  Atr atr_;
  std::optional<double> previous_close_;
  std::optional<double> stop_;
  double multiplier_;
};

}  // namespace

FactoryResult build_AtrTrailingStop(const Params& p) { return build_with<Usize, F64>(p, &AtrTrailingStop::create); }

}  // namespace zk
