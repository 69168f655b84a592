#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "blocks/lag_window.hpp"
#include "errors.hpp"
#include "result.hpp"

// The TD setup count, shared by the kinds of this group that count setups:
// `TdSetup`, the countdown kinds, `TdLines` and `TdRiskLevel`.
namespace zk {

// Runs of closes against the close a fixed number of bars back, each capped
// at the setup length S: the buy count grows on a lower close (falling closes,
// reported with a positive sign), the sell count on a higher one; an opposite
// or equal close ends a run. A run that goes on past S stays at S, so the
// setup completes again on every further bar of it.
class SetupCount {
 public:
  explicit SetupCount(std::size_t length) : length_(length) {}

  // `close` against `lookback_close`, the close L bars before it.
  void step(double close, double lookback_close) {
    if (close < lookback_close) {
      if (buy_ < length_) ++buy_;
      sell_ = 0;
    } else if (close > lookback_close) {
      if (sell_ < length_) ++sell_;
      buy_ = 0;
    } else {
      buy_ = 0;
      sell_ = 0;
    }
  }

  // b, or -s, or 0: at most one of the two runs is going.
  double value() const {
    if (buy_ > 0) return static_cast<double>(buy_);
    if (sell_ > 0) return -static_cast<double>(sell_);
    return 0.0;
  }
  std::uint64_t buy() const { return buy_; }
  std::uint64_t sell() const { return sell_; }
  bool buy_complete() const { return buy_ == length_; }
  bool sell_complete() const { return sell_ == length_; }

 private:
  std::uint64_t length_;
  std::uint64_t buy_ = 0;
  std::uint64_t sell_ = 0;
};

// The setup count fed from a window of its own closes: the state of the kinds
// that compare only closes (`TdSetup`, `TdLines`, `TdRiskLevel`).
class CloseSetup {
 public:
  // Either length 0 first, then the look-back's upper bound; S caps a count
  // and has no bound of its own.
  static Result<CloseSetup, IndicatorError> create(std::size_t lookback, std::size_t length) {
    if (lookback == 0 || length == 0) return IndicatorError::zero_period();
    auto closes = LagWindow::create(lookback);
    if (!closes) return closes.error();
    return CloseSetup(std::move(*closes), length);
  }

  // Takes a valid candle's close; gives the close L bars before it, none
  // while fewer than L closes came before. The caller then steps the count.
  std::optional<double> take(double close) { return closes_.push(close); }

  SetupCount& count() { return count_; }
  const SetupCount& count() const { return count_; }
  // The first comparison comes with the (L + 1)-th valid candle.
  std::size_t warmup_period() const { return closes_.warmup_period(); }

 private:
  CloseSetup(LagWindow closes, std::size_t length) : closes_(std::move(closes)), count_(length) {}

  LagWindow closes_;
  SetupCount count_;
};

// The two levels of `TdLines` and `TdRiskLevel`, one per side, each set by
// the completed setups of its side: nothing until either side has completed
// one, then NaN for a side that never has. The buy side's level is the value.
struct SetupLevels {
  std::optional<double> buy;
  std::optional<double> sell;

  std::optional<double> value() const {
    if (!buy && !sell) return std::nullopt;
    return buy.value_or(std::nan(""));
  }
  void write(std::span<double, 2> out) const {
    out[0] = buy.value_or(std::nan(""));
    out[1] = sell.value_or(std::nan(""));
  }
};

}  // namespace zk
