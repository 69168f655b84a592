#pragma once

#include <cmath>
#include <optional>

#include "bar_context.hpp"
#include "blocks/midpoint.hpp"

namespace zk {

// The mid that the trade-against-quote kinds price a step's trades against:
// the midpoint of the best bid and ask when the step has a book with a level
// on each side, else the candle's close (read unchecked). Only a finite mid
// above zero is usable; the step is refused otherwise.
inline std::optional<double> quote_mid(const BarContext& ctx) {
  double mid = ctx.candle.close;
  if (ctx.book != nullptr && !ctx.book->bids.empty() && !ctx.book->asks.empty()) {
    mid = price_midpoint(ctx.book->bids.front().price, ctx.book->asks.front().price);
  }
  if (!std::isfinite(mid) || !(mid > 0.0)) return std::nullopt;
  return mid;
}

// The sign of a trade: +1 for a buy, -1 for a sell.
inline double trade_sign(const TradePrint& t) { return t.side == TradeSide::Buy ? 1.0 : -1.0; }

}  // namespace zk
