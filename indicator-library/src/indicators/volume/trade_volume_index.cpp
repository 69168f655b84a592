#include <optional>
#include <utility>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// A running total of the volume, signed by the direction of the last close
// move larger than the minimum tick; smaller moves keep the direction, which
// is 0 (nothing added) until the first move beyond the tick. The first valid
// candle only gives the previous close.
class TradeVolumeIndex {
 public:
  // The reader has refused the non-finite ticks; both zeros pass.
  static Result<TradeVolumeIndex, IndicatorError> create(double min_tick) {
    if (min_tick < 0.0) {
      return IndicatorError::invalid_parameter("trade volume index min_tick must be finite and non-negative");
    }
    return TradeVolumeIndex(min_tick);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto previous_close = std::exchange(previous_close_, c.close);
    if (!previous_close) return std::nullopt;
    const double change = c.close - *previous_close;
    if (change > min_tick_) {
      direction_ = 1.0;
    } else if (change < -min_tick_) {
      direction_ = -1.0;
    }
    total_ = c.volume * direction_ + total_;
    return total_;
  }
  std::size_t warmup_period() const { return 2; }

 private:
  explicit TradeVolumeIndex(double min_tick) : min_tick_(min_tick) {}

  std::optional<double> previous_close_;
  double min_tick_;
  double direction_ = 0.0;
  double total_ = 0.0;
};

}  // namespace

FactoryResult build_TradeVolumeIndex(const Params& p) { return build_with<F64>(p, &TradeVolumeIndex::create); }

}  // namespace zk
