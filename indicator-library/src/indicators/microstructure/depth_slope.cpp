#include <span>

#include "blocks/midpoint.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// How fast cumulative depth grows with distance from the mid: on each side
// the least-squares slope of the cumulative size through each level against
// that level's distance from the mid, and the value is the midpoint of the
// bid and ask slopes. A side with a single level has no slope, and the value
// is then 0.
class DepthSlope {
 public:
  std::optional<double> update(const BarContext& ctx) const {
    if (ctx.book == nullptr) return std::nullopt;
    const OrderBook& book = *ctx.book;
    if (book.bids.size() < 2 || book.asks.size() < 2) return 0.0;
    const double mid = price_midpoint(book.bids.front().price, book.asks.front().price);
    return price_midpoint(slope(book.bids, mid, -1.0), slope(book.asks, mid, 1.0));
  }
  std::size_t warmup_period() const { return 1; }

 private:
  // `outward` is -1 on the bid side (distance mid - price) and +1 on the ask
  // side (price - mid).
  static double slope(std::span<const Level> side, double mid, double outward) {
    double sx = 0.0;
    double sy = 0.0;
    double sxy = 0.0;
    double sxx = 0.0;
    double depth = 0.0;
    for (const Level& l : side) {
      const double x = outward < 0.0 ? mid - l.price : l.price - mid;
      depth = depth + l.size;
      sx = sx + x;
      sy = sy + depth;
      sxy = sxy + x * depth;
      sxx = sxx + x * x;
    }
    const double n = static_cast<double>(side.size());
    const double den = n * sxx - sx * sx;
    if (den == 0.0) return 0.0;
    return (n * sxy - sx * sy) / den;
  }
};

}  // namespace

FactoryResult build_DepthSlope(const Params& p) {
  return p.finish(Result<DepthSlope, IndicatorError>(DepthSlope{}));
}

}  // namespace zk
