#include <cmath>
#include <cstddef>
#include <cstdint>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The order-flow imbalance behind the probability of informed trading:
// |buys - sells| / N over the last N trades, 0 for a balanced window and 1
// for a one-sided one. The buys are counted exactly as trades enter and leave.
class Pin {
 public:
  static Result<Pin, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return Pin(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.trades.empty()) return std::nullopt;
    for (const TradePrint& t : ctx.trades) {
      const std::uint8_t buy = t.side == TradeSide::Buy ? 1 : 0;
      if (auto left = flags_.push(buy); left && *left > 0) --buys_;
      buys_ += buy;
    }
    if (!flags_.full()) return std::nullopt;
    const double b = static_cast<double>(buys_);
    const double n = static_cast<double>(flags_.capacity());
    return std::fabs((b - n) + b) / n;
  }
  std::size_t warmup_period() const { return flags_.capacity(); }

 private:
  explicit Pin(std::size_t period) : flags_(period) {}

  RingWindow<std::uint8_t> flags_;  // 1 for a buy, 0 for a sell
  std::size_t buys_ = 0;
};

}  // namespace

FactoryResult build_Pin(const Params& p) { return build_with<Usize>(p, &Pin::create); }

}  // namespace zk
