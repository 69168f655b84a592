#include "kind_builders.hpp"
#include "microstructure/quote.hpp"

namespace zk {
namespace {

// The cost of the step's last trade against the mid, in basis points of the
// mid: twice its signed distance from the mid.
class EffectiveSpread {
 public:
  std::optional<double> update(const BarContext& ctx) const {
    if (ctx.trades.empty()) return std::nullopt;
    const auto mid = quote_mid(ctx);
    if (!mid) return std::nullopt;
    const TradePrint& t = ctx.trades.back();
    return ((t.price - *mid) * (trade_sign(t) * 2.0)) / *mid * 10000.0;
  }
  std::size_t warmup_period() const { return 1; }
};

}  // namespace

FactoryResult build_EffectiveSpread(const Params& p) {
  return p.finish(Result<EffectiveSpread, IndicatorError>(EffectiveSpread{}));
}

}  // namespace zk
