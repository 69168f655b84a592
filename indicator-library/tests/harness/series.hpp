#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bar_context.hpp"
#include "factory.hpp"
#include "records.hpp"

namespace zk::test {

// One step of a synthetic market: a valid candle and every side input, any of
// which a test may withhold.
struct Step {
  Candle candle;
  std::optional<double> reference;
  std::optional<DerivativesTick> derivs;
  std::vector<TradePrint> trades;
  std::optional<OrderBook> book;
  std::optional<CrossSection> section;

  BarContext context() const {
    return BarContext{candle,
                      reference,
                      derivs ? &*derivs : nullptr,
                      trades,
                      book ? &*book : nullptr,
                      section ? &*section : nullptr};
  }
};

// A seeded random walk of `length` hourly steps: valid candles with positive
// prices and volumes, a reference series, derivatives ticks, order books
// around the close, one to five trades and a cross-section at every step.
std::vector<Step> random_steps(std::uint64_t seed, std::size_t length);

// Turns a step into one the kind must refuse: a NaN close for candle kinds, the
// missing side input for the others.
void refuse(Step& step, KindInput input);

}  // namespace zk::test
