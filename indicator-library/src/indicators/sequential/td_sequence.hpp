#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "bar_context.hpp"
#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"
#include "sequential/setup_count.hpp"
#include "validation.hpp"

// The setup-then-countdown machine of `TdCountdown`, `TdCombo` and
// `TdSequential`: one record and one constructor for the three kinds, which
// differ only in which bars count down and in what they report.
namespace zk {

// Which bars count down. `Close`: a close at or beyond the low (for a buy) or
// high (for a sell) of the bar C back. `Combo` also asks the close to move
// past the previous close and the bar's own low (high) to reach the previous
// bar's.
enum class CountdownBars { Close, Combo };

enum class TdDirection : std::uint8_t { None, Buy, Sell };

template <CountdownBars Bars>
class TdSequence {
 public:
  // Any length 0, then the two look-backs' upper bound; the setup and
  // countdown lengths cap counts and have no bound of their own.
  static Result<TdSequence, IndicatorError> create(std::size_t setup_lookback, std::size_t setup_length,
                                                   std::size_t countdown_lookback, std::size_t countdown_length) {
    if (setup_lookback == 0 || setup_length == 0 || countdown_lookback == 0 || countdown_length == 0) {
      return IndicatorError::zero_period();
    }
    if (setup_lookback > MAX_PERIOD || countdown_lookback > MAX_PERIOD) return IndicatorError::period_too_long();
    return TdSequence(setup_lookback, setup_length, countdown_lookback, countdown_length);
  }

  // As `TdCountdown` and `TdCombo` report it: the countdown count.
  std::optional<double> update(const BarContext& ctx) {
    if (!step(ctx.candle)) return std::nullopt;
    return countdown();
  }
  // The first value comes once the bars both look-backs reach are held.
  std::size_t warmup_period() const { return bars_.capacity() + 1; }

  // Takes a candle; true when it gave a value. False for a refused candle,
  // which leaves the record as it was, and while the bars the look-backs
  // reach are still being gathered.
  bool step(const Candle& c) {
    if (validate_candle(c)) return false;
    if (!bars_.full()) {
      bars_.push(c);
      return false;
    }
    setup_.step(c.close, bars_.back(setup_lookback_ - 1).close);
    // A completion on the side already held keeps the countdown going.
    if (setup_.buy_complete()) {
      if (direction_ != TdDirection::Buy) restart(TdDirection::Buy);
    } else if (setup_.sell_complete()) {
      if (direction_ != TdDirection::Sell) restart(TdDirection::Sell);
    }
    // The bar that completed the setup can itself count down.
    const Candle& reference = bars_.back(countdown_lookback_ - 1);
    const Candle& previous = bars_.back(0);
    if (direction_ == TdDirection::Buy) {
      if (buy_countdown_ < countdown_length_ && buy_bar(c, reference, previous)) ++buy_countdown_;
    } else if (direction_ == TdDirection::Sell) {
      if (sell_countdown_ < countdown_length_ && sell_bar(c, reference, previous)) ++sell_countdown_;
    }
    bars_.push(c);
    return true;
  }

  double setup() const { return setup_.value(); }
  // cb while buying, -cs while selling, 0 before the first setup completes.
  double countdown() const {
    switch (direction_) {
      case TdDirection::Buy: return static_cast<double>(buy_countdown_);
      case TdDirection::Sell: return -static_cast<double>(sell_countdown_);
      case TdDirection::None: break;
    }
    return 0.0;
  }
  double direction() const {
    switch (direction_) {
      case TdDirection::Buy: return 1.0;
      case TdDirection::Sell: return -1.0;
      case TdDirection::None: break;
    }
    return 0.0;
  }

 private:
  TdSequence(std::size_t setup_lookback, std::size_t setup_length, std::size_t countdown_lookback,
             std::size_t countdown_length)
      : bars_(std::max(setup_lookback, countdown_lookback)),
        setup_lookback_(setup_lookback),
        countdown_lookback_(countdown_lookback),
        countdown_length_(countdown_length),
        setup_(setup_length) {}

  static bool buy_bar(const Candle& c, const Candle& reference, const Candle& previous) {
    if constexpr (Bars == CountdownBars::Combo) {
      return c.close < previous.close && c.close <= reference.low && c.low <= previous.low;
    } else {
      (void)previous;
      return c.close <= reference.low;
    }
  }
  static bool sell_bar(const Candle& c, const Candle& reference, const Candle& previous) {
    if constexpr (Bars == CountdownBars::Combo) {
      return c.close > previous.close && c.close >= reference.high && c.high >= previous.high;
    } else {
      (void)previous;
      return c.close >= reference.high;
    }
  }

  void restart(TdDirection direction) {
    buy_countdown_ = 0;
    sell_countdown_ = 0;
    direction_ = direction;
  }

  // The M = max(L, C) bars before the current one; the current bar joins
  // them only after it has been judged.
  RingWindow<Candle> bars_;
  std::size_t setup_lookback_;
  std::size_t countdown_lookback_;
  std::uint64_t countdown_length_;
  SetupCount setup_;
  std::uint64_t buy_countdown_ = 0;
  std::uint64_t sell_countdown_ = 0;
  TdDirection direction_ = TdDirection::None;
};

}  // namespace zk
