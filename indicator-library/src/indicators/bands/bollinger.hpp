#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "bar_context.hpp"
#include "blocks/rolling_moments.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

struct BollingerValues {
  double upper;
  double middle;
  double lower;
  double stddev;  // the population standard deviation of the window
};

// Bollinger bands of length N and multiplier k, both as the kind
// `BollingerBands` (alias "Bollinger") and as the core of `DoubleBollinger`,
// `BollingerBandwidth`, `PercentB` and `TtmSqueeze`: the window mean and
// mean ± k standard deviations.
//
// The moments come from the shifted running sums of RollingMoments, so prices
// far from zero keep an accurate variance; a variance that rounding leaves
// below zero counts as 0.
class BollingerBands {
 public:
  static constexpr std::array<std::string_view, 4> kOutputs{"upper", "middle", "lower", "stddev"};

  // Checks N (zero, then the MAX_PERIOD bound), then k (finite and above zero).
  static Result<BollingerBands, IndicatorError> create(std::size_t period, double multiplier);

  // None while the window fills and for a non-finite x, which changes nothing.
  std::optional<BollingerValues> push(double x);

  // The kind gives the upper band.
  std::optional<double> update(const BarContext& ctx) {
    auto v = push(ctx.candle.close);
    if (!v) return std::nullopt;
    return v->upper;
  }
  std::size_t warmup_period() const { return moments_.period(); }
  void write_outputs(std::span<double, 4> out) const {
    out[0] = last_.upper;
    out[1] = last_.middle;
    out[2] = last_.lower;
    out[3] = last_.stddev;
  }

 private:
  BollingerBands(RollingMoments moments, double multiplier) : moments_(std::move(moments)), multiplier_(multiplier) {}

  RollingMoments moments_;
  double multiplier_;
  BollingerValues last_{};
};

}  // namespace zk
