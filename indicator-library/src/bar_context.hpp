#pragma once

#include <cmath>
#include <optional>
#include <span>

#include "records.hpp"

namespace zk {

// What a kind sees at one step. Built once per step by the engine and lent to
// every instance of the symbol in turn; the side inputs are borrowed, never
// copied. Everything but the candle and the reference value has passed its
// validation already; each kind checks the candle fields it reads.
struct BarContext {
  const Candle& candle;
  std::optional<double> reference = std::nullopt;
  const DerivativesTick* derivs = nullptr;
  std::span<const TradePrint> trades = {};
  const OrderBook* book = nullptr;
  const CrossSection* cross_section = nullptr;
};

// The close rule of the kinds that read only the close.
inline std::optional<double> finite_close(const BarContext& ctx) {
  const double c = ctx.candle.close;
  if (!std::isfinite(c)) return std::nullopt;
  return c;
}

// The close rule of the kinds that take the logarithm of the close.
inline std::optional<double> positive_close(const BarContext& ctx) {
  const double c = ctx.candle.close;
  if (!std::isfinite(c) || !(c > 0.0)) return std::nullopt;
  return c;
}

}  // namespace zk
