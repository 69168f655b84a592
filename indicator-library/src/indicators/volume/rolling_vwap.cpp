#include <optional>

#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"
#include "volume/pair_window.hpp"

namespace zk {
namespace {

// The volume-weighted average typical price of the last p candles; a window
// that traded nothing has no average.
class RollingVwap {
 public:
  static Result<RollingVwap, IndicatorError> create(std::size_t period) {
    auto window = PairWindow::create(period, PairWindow::Resum::EveryPeriod);
    if (!window) return window.error();
    return RollingVwap(std::move(*window));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    window_.push(typical_price(c) * c.volume, c.volume);
    const double volume = window_.second_sum();
    if (!window_.full() || volume == 0.0) return std::nullopt;
    return window_.first_sum() / volume;
  }
  std::size_t warmup_period() const { return window_.period(); }

 private:
  explicit RollingVwap(PairWindow window) : window_(std::move(window)) {}

  PairWindow window_;  // (typical price × volume, volume)
};

}  // namespace

FactoryResult build_RollingVwap(const Params& p) { return build_with<Usize>(p, &RollingVwap::create); }

}  // namespace zk
