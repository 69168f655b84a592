#include <optional>
#include <utility>

#include "blocks/pair_sum_window.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The money-flow volume of the last p bars (each bar's volume weighted by
// where its close sits in its range, -1 at the low to +1 at the high) over
// their volume. A window that traded nothing has no value: its volume sum
// reads exactly 0 even after non-zero volumes have left it.
class ChaikinMoneyFlow {
 public:
  static Result<ChaikinMoneyFlow, IndicatorError> create(std::size_t period) {
    auto window = PairSumWindow::create(period);
    if (!window) return window.error();
    return ChaikinMoneyFlow(std::move(*window));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double r = c.high - c.low;
    const double mf = r == 0.0 ? 0.0 : (((c.close - c.low) - (c.high - c.close)) / r) * c.volume;
    window_.push(mf, c.volume);
    const double volume = window_.second_sum();
    if (!window_.full() || volume == 0.0) return std::nullopt;
    return window_.first_sum() / volume;
  }
  std::size_t warmup_period() const { return window_.period(); }

 private:
  explicit ChaikinMoneyFlow(PairSumWindow window) : window_(std::move(window)) {}

  PairSumWindow window_;  // (money-flow volume, volume)
};

}  // namespace

FactoryResult build_ChaikinMoneyFlow(const Params& p) { return build_with<Usize>(p, &ChaikinMoneyFlow::create); }

}  // namespace zk
