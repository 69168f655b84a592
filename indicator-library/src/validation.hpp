#pragma once

#include <optional>

#include "errors.hpp"
#include "records.hpp"

namespace zk {

// The candle rule of every kind that reads more than the close: the first
// failing check's detail, or nothing for a valid candle.
std::optional<IndicatorError> validate_candle(const Candle& c);

// The validating constructors of the side inputs, run by the engine on the way
// in: nothing when the record is valid, else InvalidInputData.
std::optional<FactoryError> validate_derivatives(const DerivativesTick& tick);
std::optional<IndicatorError> validate_level(const Level& level);
std::optional<FactoryError> validate_order_book(const OrderBook& book);
std::optional<FactoryError> validate_cross_section(const CrossSection& section);

}  // namespace zk
