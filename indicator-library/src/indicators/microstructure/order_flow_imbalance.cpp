#include <optional>
#include <utility>

#include "blocks/rolling_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The order flow at the best levels between consecutive books, summed over
// the last N books. A bid term counts the size that arrived at the best bid
// (the new size when the bid rose, minus the old size when it fell, the
// change when it held), an ask term the same at the best ask, and each flow
// term is the bid term minus the ask term. The first book only becomes the
// previous one; a step without a book leaves it in place, so the next term
// compares with the last book seen.
class OrderFlowImbalance {
 public:
  static Result<OrderFlowImbalance, IndicatorError> create(std::size_t period) {
    auto flows = RollingSum::create(period);
    if (!flows) return flows.error();
    return OrderFlowImbalance(std::move(*flows));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.book == nullptr) return std::nullopt;
    const Best now{ctx.book->bids.front(), ctx.book->asks.front()};
    const std::optional<Best> before = std::exchange(previous_, now);
    if (!before) return std::nullopt;
    flows_.push(flow(*before, now));
    if (!flows_.full()) return std::nullopt;
    return flows_.sum();
  }
  std::size_t warmup_period() const { return flows_.period() + 1; }

 private:
  struct Best {
    Level bid;
    Level ask;
  };

  explicit OrderFlowImbalance(RollingSum flows) : flows_(std::move(flows)) {}

  static double flow(const Best& was, const Best& now) {
    const auto at = [](bool holds) { return holds ? 1.0 : 0.0; };
    const double bid = now.bid.size * at(now.bid.price >= was.bid.price) -
                       was.bid.size * at(now.bid.price <= was.bid.price);
    const double ask = now.ask.size * at(now.ask.price <= was.ask.price) -
                       was.ask.size * at(now.ask.price >= was.ask.price);
    return bid - ask;
  }

  std::optional<Best> previous_;
  RollingSum flows_;
};

}  // namespace

FactoryResult build_OrderFlowImbalance(const Params& p) {
  return build_with<Usize>(p, &OrderFlowImbalance::create);
}

}  // namespace zk
