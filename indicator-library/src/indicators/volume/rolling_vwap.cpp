#include <cstddef>
#include <optional>
#include <utility>

#include "blocks/pair_sum_window.hpp"
#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The volume-weighted average typical price of the last p candles; a window
// that traded nothing has no average. Both sums are recomputed exactly from
// the window at every p-th candle (the candles that fill it count), which
// bounds the drift a swamping volume leaves behind.
class RollingVwap {
 public:
  static Result<RollingVwap, IndicatorError> create(std::size_t period) {
    auto window = PairSumWindow::create(period);
    if (!window) return window.error();
    return RollingVwap(std::move(*window));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    window_.push(typical_price(c) * c.volume, c.volume);
    if (++pushes_ == window_.period()) {
      window_.recompute();
      pushes_ = 0;
    }
    const double volume = window_.second_sum();
    if (!window_.full() || volume == 0.0) return std::nullopt;
    return window_.first_sum() / volume;
  }
  std::size_t warmup_period() const { return window_.period(); }

 private:
  explicit RollingVwap(PairSumWindow window) : window_(std::move(window)) {}

  PairSumWindow window_;  // (typical price × volume, volume)
  std::size_t pushes_ = 0;
};

}  // namespace

FactoryResult build_RollingVwap(const Params& p) { return build_with<Usize>(p, &RollingVwap::create); }

}  // namespace zk
