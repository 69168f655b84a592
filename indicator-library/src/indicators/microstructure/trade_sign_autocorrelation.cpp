#include <cstdint>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The lag-one autocorrelation of trade signs (+1 buy, -1 sell) over the last
// N trades: the sum of each sign times its successor, divided by N - 1. All
// buys (or all sells) give 1, strict alternation gives -1.
//
// Every partial sum of those products is a whole number far below 2^53, so
// adding them from the oldest pair to the newest gives the same double as a
// running count of the adjacent products in the window: the count gains the
// newest product and loses the one that leaves with the oldest sign, and a
// full window is never rescanned.
class TradeSignAutocorrelation {
 public:
  static Result<TradeSignAutocorrelation, IndicatorError> create(std::size_t period) {
    if (period < 2) return IndicatorError::invalid_period("trade-sign autocorrelation needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return TradeSignAutocorrelation(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.trades.empty()) return std::nullopt;
    for (const TradePrint& t : ctx.trades) push(t.side == TradeSide::Buy ? 1 : -1);
    if (!signs_.full()) return std::nullopt;
    return static_cast<double>(products_) / static_cast<double>(signs_.capacity() - 1);
  }
  std::size_t warmup_period() const { return signs_.capacity(); }

 private:
  explicit TradeSignAutocorrelation(std::size_t period) : signs_(period) {}

  void push(std::int8_t sign) {
    if (signs_.full()) products_ -= signs_[0] * signs_[1];
    if (!signs_.empty()) products_ += signs_.newest() * sign;
    signs_.push(sign);
  }

  RingWindow<std::int8_t> signs_;
  std::int64_t products_ = 0;  // the sum of s(k-1) s(k) over the window
};

}  // namespace

FactoryResult build_TradeSignAutocorrelation(const Params& p) {
  return build_with<Usize>(p, &TradeSignAutocorrelation::create);
}

}  // namespace zk
