#pragma once

#include <cmath>
#include <optional>

#include "bar_context.hpp"
#include "blocks/ring_window.hpp"

namespace zk {

// One step of a pair kind: the symbol's close and the reference value beside
// it. Nothing else of the candle is read, and the candle checks are not made.
struct PricePair {
  double close;
  double reference;

  // The close minus the reference, in price units.
  double spread() const { return close - reference; }
};

// The input rule of the pair kinds: the reference must be there and both
// numbers finite; a step that breaks it is refused before the kind's state is
// touched.
inline std::optional<PricePair> finite_pair(const BarContext& ctx) {
  const double c = ctx.candle.close;
  if (!ctx.reference || !std::isfinite(c) || !std::isfinite(*ctx.reference)) return std::nullopt;
  return PricePair{c, *ctx.reference};
}

// The rule of the pair kinds that take logarithms: both numbers positive and
// finite.
inline std::optional<PricePair> positive_pair(const BarContext& ctx) {
  auto p = finite_pair(ctx);
  if (!p || !(p->close > 0.0) || !(p->reference > 0.0)) return std::nullopt;
  return p;
}

// Takes the step's spread into a window of spreads: false for a refused step,
// which leaves the window as it was, and while the window is not yet full.
inline bool take_spread(RingWindow<double>& spreads, const BarContext& ctx) {
  auto p = finite_pair(ctx);
  if (!p) return false;
  spreads.push(p->spread());
  return spreads.full();
}

}  // namespace zk
