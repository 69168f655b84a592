#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "microstructure/quote.hpp"

namespace zk {
namespace {

// What a trade earned against the mid H trades later: the trade H trades back
// priced against the current mid, twice its signed distance, in basis points
// of its own mid. Every trade after the first H gives a value.
class RealizedSpread {
 public:
  static Result<RealizedSpread, IndicatorError> create(std::size_t horizon) {
    if (auto e = check_period(horizon)) return *e;
    return RealizedSpread(horizon);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.trades.empty()) return std::nullopt;
    const auto mid = quote_mid(ctx);
    if (!mid) return std::nullopt;
    // The window keeps H + 1 trades: once full, its oldest is the trade that
    // leaves with the newest one, and the next push drops it.
    for (const TradePrint& t : ctx.trades) trades_.push({trade_sign(t), t.price, *mid});
    if (!trades_.full()) return std::nullopt;
    const Priced& then = trades_.oldest();
    return ((then.price - *mid) * (then.sign + then.sign)) / then.mid * 10000.0;
  }
  std::size_t warmup_period() const { return trades_.capacity(); }

 private:
  struct Priced {
    double sign;
    double price;
    double mid;
  };

  explicit RealizedSpread(std::size_t horizon) : trades_(horizon + 1) {}

  RingWindow<Priced> trades_;
};

}  // namespace

FactoryResult build_RealizedSpread(const Params& p) { return build_with<Usize>(p, &RealizedSpread::create); }

}  // namespace zk
