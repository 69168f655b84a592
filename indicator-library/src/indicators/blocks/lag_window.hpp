#pragma once

#include <cstddef>
#include <optional>

#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "indicator.hpp"
#include "result.hpp"

namespace zk {

// A series and its value n accepted pushes back: the state of the rates of
// change (`Mom`, `Roc`, `Rocp`, `Rocr`, `Rocr100`), of the rate-of-change
// blocks inside `Kst` and `Coppock`, and of `LogReturn` and
// `OpenInterestMomentum`. It keeps the last n + 1 values pushed and the latest
// value its owner gave.
//
// Values are taken as given: the owning kind refuses what its input rule
// refuses before it pushes, so a refused step leaves the lag untouched and the
// lag is counted in accepted inputs, not in bars.
class LagWindow {
 public:
  // Checks n (zero, then the MAX_PERIOD bound) and reserves n + 1 values.
  static Result<LagWindow, IndicatorError> create(std::size_t period);

  // Takes x; gives the value pushed n pushes before it once n + 1 values are
  // held, none before.
  std::optional<double> push(double x) {
    values_.push(x);
    if (!values_.full()) return std::nullopt;
    return values_.oldest();
  }

  // Keeps v as the latest value and gives it back.
  double keep(double v) { return kept(latest_, v); }
  std::optional<double> latest() const { return latest_; }

  std::size_t period() const { return period_; }
  // The first value comes with the (n + 1)-th accepted input.
  std::size_t warmup_period() const { return period_ + 1; }

 private:
  explicit LagWindow(std::size_t period) : values_(period + 1), period_(period) {}

  std::optional<double> latest_;
  RingWindow<double> values_;  // the last n + 1 accepted inputs
  std::size_t period_;
};

}  // namespace zk
