#include "blocks/midpoint.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The best prices weighted by the opposite side's size,
// (bid size × ask + bid × ask size) / (bid size + ask size): the price leans
// towards the side with less resting size. With both best sizes zero it is
// the midpoint of the best prices.
class Microprice {
 public:
  std::optional<double> update(const BarContext& ctx) const {
    if (ctx.book == nullptr) return std::nullopt;
    const Level& bid = ctx.book->bids.front();
    const Level& ask = ctx.book->asks.front();
    const double total = bid.size + ask.size;
    if (!(total > 0.0)) return price_midpoint(bid.price, ask.price);
    return ((bid.size * ask.price) + (bid.price * ask.size)) / total;
  }
  std::size_t warmup_period() const { return 1; }
};

}  // namespace

FactoryResult build_Microprice(const Params& p) {
  return p.finish(Result<Microprice, IndicatorError>(Microprice{}));
}

}  // namespace zk
