/*
 * Checks market records before a kind sees them. candle_error returns a bare IndicatorError, while
 * the other record checks wrap theirs as FactoryError::invalid_input. Each check returns the first
 * rule broken, in the order written, or nullopt when every rule holds.
 */
#include "validation.hpp"

#include <cmath>

namespace zk {

std::optional<IndicatorError> candle_error(const Candle& c) {
  // Non-finite prices are caught first, so the comparisons below never see NaN.
  if (!std::isfinite(c.open) || !std::isfinite(c.high) || !std::isfinite(c.low) || !std::isfinite(c.close)) {
    return IndicatorError::invalid_candle("open, high, low, close must all be finite");
  }
  if (!std::isfinite(c.volume)) return IndicatorError::invalid_candle("volume must be finite");
  // A volume of exactly 0 is valid.
  if (c.volume < 0.0) return IndicatorError::invalid_candle("volume must be non-negative");
  if (c.low > c.high) return IndicatorError::invalid_candle("high must be >= low");
  // Together with the next test, this keeps open and close within [low, high]; a close equal to
  // high passes.
  if (c.open > c.high || c.close > c.high) {
    return IndicatorError::invalid_candle("high must be >= open and >= close");
  }
  if (c.low > c.open || c.low > c.close) {
    return IndicatorError::invalid_candle("low must be <= open and <= close");
  }
  return std::nullopt;
}

std::optional<FactoryError> validate_derivatives(const DerivativesTick& t) {
  // The funding rate may be negative or zero; only finiteness is required.
  if (!std::isfinite(t.funding_rate)) {
    return FactoryError::invalid_input(IndicatorError::invalid_derivatives_tick("funding_rate must be finite"));
  }
  for (double price : {t.mark_price, t.index_price, t.futures_price}) {
    if (!finite_positive(price)) {
      return FactoryError::invalid_input(IndicatorError::invalid_derivatives_tick(
          "mark_price, index_price and futures_price must be finite and positive"));
    }
  }
  for (double amount : {t.open_interest, t.long_size, t.short_size, t.taker_buy_volume, t.taker_sell_volume,
                        t.long_liquidation, t.short_liquidation}) {
    if (!finite_non_negative(amount)) {
      return FactoryError::invalid_input(IndicatorError::invalid_derivatives_tick(
          "open interest, sizes, volumes and liquidations must be finite and non-negative"));
    }
  }
  return std::nullopt;
}

std::optional<IndicatorError> validate_level(const Level& level) {
  if (!finite_positive(level.price)) {
    return IndicatorError::invalid_order_book("level price must be finite and positive");
  }
  if (!finite_non_negative(level.size)) {
    return IndicatorError::invalid_order_book("level size must be finite and non-negative");
  }
  return std::nullopt;
}

std::optional<FactoryError> validate_order_book(const OrderBook& book) {
  // Every level on both sides is checked before any structural rule, so a bad price is reported
  // ahead of ordering or emptiness.
  for (const auto* side : {&book.bids, &book.asks}) {
    for (const Level& level : *side) {
      if (auto e = validate_level(level)) return FactoryError::invalid_input(*e);
    }
  }
  auto fail = [](std::string_view detail) {
    return FactoryError::invalid_input(IndicatorError::invalid_order_book(detail));
  };
  if (book.bids.empty() || book.asks.empty()) return fail("order book must have at least one bid and one ask");
  for (std::size_t i = 1; i < book.bids.size(); ++i) {
    // The negated less-than rejects equal neighbouring prices, so two bids at 100 fail as not
    // strictly descending.
    if (!(book.bids[i].price < book.bids[i - 1].price)) return fail("bids must be strictly descending in price");
  }
  for (std::size_t i = 1; i < book.asks.size(); ++i) {
    if (!(book.asks[i].price > book.asks[i - 1].price)) return fail("asks must be strictly ascending in price");
  }
  // Only the best bid and the best ask are compared; with the orderings above, this also keeps
  // every bid below every ask.
  if (!(book.bids.front().price < book.asks.front().price)) {
    return fail("order book must be uncrossed (best_bid < best_ask)");
  }
  return std::nullopt;
}

std::optional<FactoryError> validate_cross_section(const CrossSection& section) {
  auto fail = [](std::string_view detail) {
    return FactoryError::invalid_input(IndicatorError::invalid_cross_section(detail));
  };
  if (section.members.empty()) return fail("cross-section must contain at least one member");
  for (const CrossSectionMember& m : section.members) {
    if (!std::isfinite(m.change)) return fail("member change must be finite");
    // Each member's change may take any finite sign; the boolean flags are not checked.
    if (!finite_non_negative(m.volume)) return fail("member volume must be finite and non-negative");
  }
  return std::nullopt;
}

}  // namespace zk
