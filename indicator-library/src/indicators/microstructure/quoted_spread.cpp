#include "blocks/midpoint.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The best ask minus the best bid in basis points of their midpoint.
class QuotedSpread {
 public:
  std::optional<double> update(const BarContext& ctx) const {
    if (ctx.book == nullptr) return std::nullopt;
    const double bid = ctx.book->bids.front().price;
    const double ask = ctx.book->asks.front().price;
    return ((ask - bid) / price_midpoint(bid, ask)) * 10000.0;
  }
  std::size_t warmup_period() const { return 1; }
};

}  // namespace

FactoryResult build_QuotedSpread(const Params& p) {
  return p.finish(Result<QuotedSpread, IndicatorError>(QuotedSpread{}));
}

}  // namespace zk
