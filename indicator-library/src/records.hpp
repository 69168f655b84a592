#pragma once

#include <cstdint>
#include <vector>

namespace zk {

// The market records as the engine reads them and the kinds see them. They are
// plain values; which of them are valid is decided by validation.hpp (order
// books, cross-sections, derivatives ticks), by the engine (trades) and by each
// kind (candles).

struct Candle {
  std::int64_t time = 0;  // Unix milliseconds
  double open = 0.0;
  double high = 0.0;
  double low = 0.0;
  double close = 0.0;
  double volume = 0.0;
};

struct DerivativesTick {
  double funding_rate = 0.0;
  double mark_price = 0.0;
  double index_price = 0.0;
  double futures_price = 0.0;
  double open_interest = 0.0;
  double long_size = 0.0;
  double short_size = 0.0;
  double taker_buy_volume = 0.0;
  double taker_sell_volume = 0.0;
  double long_liquidation = 0.0;
  double short_liquidation = 0.0;
  std::int64_t timestamp = 0;
};

struct Level {
  double price = 0.0;
  double size = 0.0;
};

// Best level first on both sides.
struct OrderBook {
  std::vector<Level> bids;
  std::vector<Level> asks;
};

enum class TradeSide : std::uint8_t { Buy, Sell };

struct TradePrint {
  double price = 0.0;
  double size = 0.0;
  TradeSide side = TradeSide::Buy;
  std::int64_t timestamp = 0;

  // Sells count negative wherever a kind needs a signed size.
  double signed_size() const { return side == TradeSide::Sell ? -size : size; }
};

// `above_ma` and `bullish` have no input form: no reader or validator ever sets
// them, so the kinds that count them always see false.
struct CrossSectionMember {
  double change = 0.0;
  double volume = 0.0;
  bool new_high = false;
  bool new_low = false;
  bool above_ma = false;
  bool bullish = false;
};

struct CrossSection {
  std::vector<CrossSectionMember> members;
  std::int64_t timestamp = 0;
};

}  // namespace zk
