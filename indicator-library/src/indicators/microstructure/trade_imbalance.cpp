#include <utility>

#include "blocks/pair_sum_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// (buy size - sell size) / (buy size + sell size) over the last N trades.
//
// Each trade enters the window as (size, 0) or (0, size) before the oldest
// leaves, and the two sums are only ever added to and subtracted from. They
// read exactly 0 while their side of the window holds only zero sizes, so a
// window of zero-size trades gives 0 even after non-zero sizes have passed
// through it and left a rounding residue.
class TradeImbalance {
 public:
  static Result<TradeImbalance, IndicatorError> create(std::size_t period) {
    auto window = PairSumWindow::create(period);
    if (!window) return window.error();
    return TradeImbalance(std::move(*window));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.trades.empty()) return std::nullopt;
    // The side picks the slot by a select rather than a branch: sides come
    // in no predictable order, and a mispredicted branch on a trade just
    // read from memory costs more than the whole append.
    for (const TradePrint& t : ctx.trades) {
      const bool buy = t.side == TradeSide::Buy;
      window_.append(buy ? t.size : 0.0, buy ? 0.0 : t.size);
    }
    if (!window_.full()) return std::nullopt;
    const double buys = window_.first_sum();
    const double sells = window_.second_sum();
    const double total = buys + sells;
    if (total <= 0.0) return 0.0;
    return (buys - sells) / total;
  }
  std::size_t warmup_period() const { return window_.period(); }

 private:
  explicit TradeImbalance(PairSumWindow window) : window_(std::move(window)) {}

  PairSumWindow window_;
};

}  // namespace

FactoryResult build_TradeImbalance(const Params& p) { return build_with<Usize>(p, &TradeImbalance::create); }

}  // namespace zk
