#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

// The largest length of stored history any kind accepts; the maximum itself is
// accepted.
inline constexpr std::size_t MAX_PERIOD = 16'777'216;
inline constexpr std::string_view kMaxPeriodDetail =
    "period exceeds the maximum supported window length (see MAX_PERIOD)";

// Each variant with its display template: the enum and the texts come from
// this one list so they cannot drift apart.
#define ZK_INDICATOR_ERRORS(X)                                  \
  X(ZeroPeriod, "period must be greater than zero")             \
  X(InvalidPeriod, "invalid period: {}")                        \
  X(InvalidCandle, "invalid candle: {}")                        \
  X(NonPositiveMultiplier, "multiplier must be greater than zero") \
  X(InvalidOrderBook, "invalid order book: {}")                 \
  X(InvalidTrade, "invalid trade: {}")                          \
  X(InvalidDerivativesTick, "invalid derivatives tick: {}")     \
  X(InvalidCrossSection, "invalid cross-section: {}")           \
  X(InvalidParameter, "invalid parameter: {}")

enum class IndicatorErrorKind : std::uint8_t {
#define ZK_ENUM_ROW(name, text) name,
  ZK_INDICATOR_ERRORS(ZK_ENUM_ROW)
#undef ZK_ENUM_ROW
};

// An indicator error carries at most one fixed detail text, never a formatted
// one, so making one never allocates.
struct IndicatorError {
  IndicatorErrorKind kind;
  std::string_view detail;

  std::string text() const;

  static constexpr IndicatorError zero_period() { return {IndicatorErrorKind::ZeroPeriod, {}}; }
  static constexpr IndicatorError invalid_period(std::string_view d) {
    return {IndicatorErrorKind::InvalidPeriod, d};
  }
  static constexpr IndicatorError period_too_long() {
    return {IndicatorErrorKind::InvalidPeriod, kMaxPeriodDetail};
  }
  static constexpr IndicatorError invalid_candle(std::string_view d) {
    return {IndicatorErrorKind::InvalidCandle, d};
  }
  static constexpr IndicatorError non_positive_multiplier() {
    return {IndicatorErrorKind::NonPositiveMultiplier, {}};
  }
  static constexpr IndicatorError invalid_order_book(std::string_view d) {
    return {IndicatorErrorKind::InvalidOrderBook, d};
  }
  static constexpr IndicatorError invalid_trade(std::string_view d) {
    return {IndicatorErrorKind::InvalidTrade, d};
  }
  static constexpr IndicatorError invalid_derivatives_tick(std::string_view d) {
    return {IndicatorErrorKind::InvalidDerivativesTick, d};
  }
  static constexpr IndicatorError invalid_cross_section(std::string_view d) {
    return {IndicatorErrorKind::InvalidCrossSection, d};
  }
  static constexpr IndicatorError invalid_parameter(std::string_view d) {
    return {IndicatorErrorKind::InvalidParameter, d};
  }
};

// The window-length rule shared by every windowed constructor: zero first,
// then the upper bound.
constexpr std::optional<IndicatorError> check_period(std::size_t n) {
  if (n == 0) return IndicatorError::zero_period();
  if (n > MAX_PERIOD) return IndicatorError::period_too_long();
  return std::nullopt;
}

// "Finite and above zero": passes every positive double, subnormals included.
constexpr bool finite_positive(double x) { return x > 0.0 && x <= 1.7976931348623157e308; }
// "Finite and not negative": passes both zeros.
constexpr bool finite_non_negative(double x) { return x >= 0.0 && x <= 1.7976931348623157e308; }

#define ZK_FACTORY_ERRORS(X)                                              \
  X(UnknownIndicatorType, "unknown indicator type: {}")                  \
  X(InvalidIndicatorParams, "invalid parameters for indicator {}: {}")   \
  X(InvalidInputData, "invalid input data: {}")

enum class FactoryErrorKind : std::uint8_t {
#define ZK_ENUM_ROW(name, text) name,
  ZK_FACTORY_ERRORS(ZK_ENUM_ROW)
#undef ZK_ENUM_ROW
};

// The error of the factory and of the record validators. `indicator` holds the
// name (as given for an unknown type, canonical for bad parameters); `reason`
// the parameter message or the nested error text.
struct FactoryError {
  FactoryErrorKind kind;
  std::string indicator;
  std::string reason;

  std::string text() const;

  static FactoryError unknown_type(std::string_view name);
  static FactoryError invalid_params(std::string_view kind, std::string reason);
  static FactoryError invalid_params(std::string_view kind, const IndicatorError& e);
  static FactoryError invalid_input(const IndicatorError& e);
};

}  // namespace zk
