#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "bands/bollinger.hpp"
#include "bar_context.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// A single reading of the Bollinger bands of the closes (length N, multiplier
// k): the state of `BollingerBandwidth` and `PercentB`, which differ only in
// `Reading::of(bands, close)`. The bands' own checks are the kind's.
template <class Reading>
class BollingerDerived {
 public:
  static Result<BollingerDerived, IndicatorError> create(std::size_t period, double multiplier) {
    auto bands = BollingerBands::create(period, multiplier);
    if (!bands) return bands.error();
    return BollingerDerived(std::move(*bands));
  }

  std::optional<double> update(const BarContext& ctx) {
    const double close = ctx.candle.close;
    const auto bands = bands_.push(close);
    if (!bands) return std::nullopt;
    return Reading::of(*bands, close);
  }
  std::size_t warmup_period() const { return bands_.warmup_period(); }

 private:
  explicit BollingerDerived(BollingerBands bands) : bands_(std::move(bands)) {}

  BollingerBands bands_;
};

}  // namespace zk
