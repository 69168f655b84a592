/*
 * Builds the synthetic market series the harness feeds to indicators, and spoils single steps of
 * it. random_steps draws every value from one mt19937_64 seeded by the caller, so a seed gives the
 * same series only while the order of draws inside the loop stays the same. Each step's open is
 * the previous close, and its trades, book, ticks and cross-section are derived from that step's
 * close and time. refuse then edits one generated step in place so that the input a kind needs is
 * unusable.
 */
#include "series.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace zk::test {

std::vector<Step> random_steps(std::uint64_t seed, std::size_t length) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> shock(0.0, 0.01);
  std::vector<Step> steps(length);
  double close = 100.0;
  double reference = 50.0;
  const std::int64_t start = 1'700'000'000'000;  // a Tuesday, 22:13 UTC
  for (std::size_t i = 0; i < length; ++i) {
    Step& s = steps[i];
    const double open = close;
    // A log-normal step with a 1% standard deviation, floored at 1.0 so prices stay positive; for
    // example, close 100 and a shock of 0.01 give about 101.005.
    close = std::max(1.0, close * std::exp(shock(rng)));
    // High and low widen the open-close body by up to 0.5% each way, so low <= open, close <= high
    // always holds, and low stays above zero.
    const double high = std::max(open, close) * (1.0 + 0.005 * unit(rng));
    const double low = std::min(open, close) * (1.0 - 0.005 * unit(rng));
    s.candle = Candle{start + static_cast<std::int64_t>(i) * 3'600'000, open, high, low, close,
                      1000.0 * (0.5 + unit(rng))};
    reference = std::max(1.0, reference * std::exp(shock(rng)));
    s.reference = reference;

    DerivativesTick t;
    t.funding_rate = 0.0001 * (unit(rng) - 0.5);
    t.mark_price = close * (1.0 + 0.001 * (unit(rng) - 0.5));
    t.index_price = close;
    t.futures_price = close * (1.0 + 0.002 * unit(rng));
    t.open_interest = 1e6 * (1.0 + unit(rng));
    t.long_size = 500.0 * (0.5 + unit(rng));
    t.short_size = 500.0 * (0.5 + unit(rng));
    t.taker_buy_volume = 300.0 * unit(rng);
    t.taker_sell_volume = 300.0 * unit(rng);
    t.long_liquidation = 10.0 * unit(rng);
    t.short_liquidation = 10.0 * unit(rng);
    t.timestamp = s.candle.time;
    s.derivs = t;

    OrderBook book;
    const double spread = close * 0.0005 * (1.0 + unit(rng));
    for (int level = 0; level < 5; ++level) {
      book.bids.push_back({close - spread * (level + 1), 10.0 * (0.5 + unit(rng))});
      book.asks.push_back({close + spread * (level + 1), 10.0 * (0.5 + unit(rng))});
    }
    s.book = std::move(book);

    // unit lies in [0, 1), so the product is in [0, 5) and truncation gives 0 to 4, hence 1 to 5
    // trades.
    const int trades = 1 + static_cast<int>(unit(rng) * 5.0);
    for (int k = 0; k < trades; ++k) {
      // Trade prices are drawn inside the candle's low-high range.
      const double price = low + (high - low) * unit(rng);
      // The timestamps are offset by k milliseconds, so a step's trades are distinct and
      // ascending.
      s.trades.push_back({price, 1.0 + 9.0 * unit(rng), unit(rng) < 0.5 ? TradeSide::Buy : TradeSide::Sell,
                          s.candle.time + k});
    }

    CrossSection section;
    for (int m = 0; m < 10; ++m) {
      // Each of the ten members gets a change with a 5% standard deviation, a volume below 1000,
      // and new-high and new-low flags, each set with probability 0.1.
      section.members.push_back({shock(rng) * 5.0, 1000.0 * unit(rng), unit(rng) < 0.1, unit(rng) < 0.1});
    }
    section.timestamp = s.candle.time;
    s.section = std::move(section);
  }
  return steps;
}

void refuse(Step& step, KindInput input) {
  switch (input) {
    case KindInput::None:
    case KindInput::Candle:
    case KindInput::Reference:
      step.candle.close = std::nan("");
      break;
    case KindInput::Trade:
    case KindInput::Tick:
      step.trades.clear();
      break;
    case KindInput::OrderBook:
      step.book.reset();
      break;
    case KindInput::Derivatives:
      step.derivs.reset();
      break;
    case KindInput::CrossSection:
      step.section.reset();
      break;
  }
}

}  // namespace zk::test
