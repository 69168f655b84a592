#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>

#include "bar_context.hpp"
#include "records.hpp"

namespace zk {

// The depth imbalance of an order book, (B - A) / (B + A), with B and A the
// sizes of the first `levels` levels of each side (all of them when a side
// has fewer), summed from the best level outward starting from -0.0; 0 when
// the counted sizes are all zero. `OrderBookImbalanceTop1`,
// `OrderBookImbalanceTopN` and `OrderBookImbalanceFull` differ only in how
// many levels they count. The levels are read in place.
inline double depth_imbalance(const OrderBook& book, std::size_t levels) {
  const auto depth = [levels](std::span<const Level> side) {
    double total = -0.0;
    for (const Level& l : side.first(std::min(levels, side.size()))) total = total + l.size;
    return total;
  };
  const double bids = depth(book.bids);
  const double asks = depth(book.asks);
  const double total = bids + asks;
  if (total <= 0.0) return 0.0;
  return (bids - asks) / total;
}

// The level count that takes every level of both sides.
inline constexpr std::size_t kEveryLevel = std::numeric_limits<std::size_t>::max();

// The frame of the imbalance kinds: a step without a book gives nothing;
// every book gives a value.
class DepthImbalance {
 public:
  explicit DepthImbalance(std::size_t levels) : levels_(levels) {}

  std::optional<double> update(const BarContext& ctx) const {
    if (ctx.book == nullptr) return std::nullopt;
    return depth_imbalance(*ctx.book, levels_);
  }
  std::size_t warmup_period() const { return 1; }

 private:
  std::size_t levels_;
};

}  // namespace zk
