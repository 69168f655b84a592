#pragma once

#include <cstddef>
#include <optional>

#include "bar_context.hpp"
#include "validation.hpp"

namespace zk {

// The accumulation/distribution line, both as the kind `Adl` and as the line
// that `ChaikinOscillator` smooths: each bar adds its volume weighted by where
// the close sits in the bar's range, from -1 at the low to +1 at the high; a
// bar without range adds nothing. The total runs for the life of the instance
// and is carried on unchanged once it overflows.
class Adl {
 public:
  // Adds a candle the owner has validated; gives the new total.
  double push(const Candle& c) {
    const double r = c.high - c.low;
    const double addition = r == 0.0 ? 0.0 : c.volume * (((c.close - c.low) - (c.high - c.close)) / r);
    total_ = addition + total_;
    return total_;
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    return push(ctx.candle);
  }
  std::size_t warmup_period() const { return 1; }

 private:
  double total_ = 0.0;
};

}  // namespace zk
