#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "averages/ema.hpp"
#include "errors.hpp"
#include "momentum/fast_slow.hpp"
#include "result.hpp"

namespace zk {

struct MacdValues {
  double macd;
  double signal;
  double histogram;
};

// The tail of every MACD step: the line m = fast - slow, its signal average and
// the histogram m - signal. A line that is not finite gives none and is not fed
// to the signal stage, so the signal seeds on the first c finite lines.
template <class Signal>
std::optional<MacdValues> macd_signal_step(Signal& signal, double fast, double slow) {
  const double m = fast - slow;
  if (!std::isfinite(m)) return std::nullopt;
  const auto s = signal.push(m);
  if (!s) return std::nullopt;
  return MacdValues{m, *s, m - *s};
}

// The exponential MACD lines of the closes, as `MacdIndicator` computes them
// and `MacdFix`, `MacdHistogram` and `ElderImpulse` embed them. The signal
// stage starts seeding at the first bar where both averages exist, so the
// first lines come with close b + c - 1.
class MacdLines {
 public:
  // Every length against zero, fast below slow, then fast, slow and signal
  // against MAX_PERIOD.
  static Result<MacdLines, IndicatorError> create(std::size_t fast, std::size_t slow, std::size_t signal);

  // A finite close.
  std::optional<MacdValues> push(double x) {
    const auto fs = averages_.push(x);
    if (!fs) return std::nullopt;
    return macd_signal_step(signal_, fs->fast, fs->slow);
  }

  std::size_t warmup_period() const { return averages_.slow_period() + signal_.period() - 1; }

 private:
  MacdLines(const EmaPair& averages, const Ema& signal) : averages_(averages), signal_(signal) {}

  EmaPair averages_;
  Ema signal_;
};

// The outputs of the kinds that report all three lines and give the MACD line
// as their value. A kind derives from it and hands each step's lines to
// `give`.
class MacdOutputs {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"macd", "signal", "histogram"};

  void write_outputs(std::span<double, 3> out) const {
    out[0] = last_.macd;
    out[1] = last_.signal;
    out[2] = last_.histogram;
  }

 protected:
  std::optional<double> give(const std::optional<MacdValues>& lines) {
    if (!lines) return std::nullopt;
    last_ = *lines;
    return lines->macd;
  }

 private:
  MacdValues last_{};
};

}  // namespace zk
