#include <optional>
#include <utility>

#include "blocks/pair_sum_window.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The bar's volume against the average volume of the last p bars, less its
// range against their average range: high on bars that trade much without
// moving far. A term whose window average is not above 0 is left out.
class BetterVolume {
 public:
  static Result<BetterVolume, IndicatorError> create(std::size_t period) {
    auto window = PairSumWindow::create(period);
    if (!window) return window.error();
    return BetterVolume(std::move(*window));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double range = c.high - c.low;
    window_.push(c.volume, range);
    if (!window_.full()) return std::nullopt;
    const double p = static_cast<double>(window_.period());
    const double average_volume = window_.first_sum() / p;
    const double average_range = window_.second_sum() / p;
    return (average_volume > 0.0 ? c.volume / average_volume : 0.0) -
           (average_range > 0.0 ? range / average_range : 0.0);
  }
  std::size_t warmup_period() const { return window_.period(); }

 private:
  explicit BetterVolume(PairSumWindow window) : window_(std::move(window)) {}

  PairSumWindow window_;  // (volume, range)
};

}  // namespace

FactoryResult build_BetterVolume(const Params& p) { return build_with<Usize>(p, &BetterVolume::create); }

}  // namespace zk
