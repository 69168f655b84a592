#pragma once

#include <limits>
#include <optional>

#include "errors.hpp"
#include "records.hpp"

namespace zk {

// Whether a candle passes every check of validate_candle: its prices finite
// with low <= open, close <= high, and its volume finite and not below zero.
// The checks are one test: a NaN fails every compare, and a low and a high
// that are finite bound the open and the close between them. Taken as
// separate branches, the checks weighed on the cheapest candle kinds' updates.
inline bool candle_is_valid(const Candle& c) {
  const double largest = std::numeric_limits<double>::max();
  return static_cast<bool>(
      static_cast<int>(-largest <= c.low) & static_cast<int>(c.low <= c.open) & static_cast<int>(c.low <= c.close) &
      static_cast<int>(c.open <= c.high) & static_cast<int>(c.close <= c.high) & static_cast<int>(c.high <= largest) &
      static_cast<int>(0.0 <= c.volume) & static_cast<int>(c.volume <= largest));
}

// The detail of the first check a candle fails.
std::optional<IndicatorError> candle_error(const Candle& c);

// The candle rule of every kind that reads more than the close: the first
// failing check's detail, or nothing for a valid candle.
inline std::optional<IndicatorError> validate_candle(const Candle& c) {
  if (candle_is_valid(c)) return std::nullopt;
  return candle_error(c);
}

// The validating constructors of the side inputs, run by the engine on the way
// in: nothing when the record is valid, else InvalidInputData.
std::optional<FactoryError> validate_derivatives(const DerivativesTick& tick);
std::optional<IndicatorError> validate_level(const Level& level);
std::optional<FactoryError> validate_order_book(const OrderBook& book);
std::optional<FactoryError> validate_cross_section(const CrossSection& section);

}  // namespace zk
