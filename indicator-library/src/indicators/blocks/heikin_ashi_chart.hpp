#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "blocks/midpoint.hpp"

namespace zk {

// A Heikin-Ashi chart drawn bar by bar from the prices it is given (a
// candle's, or smoothed ones): the close is the mean of the four prices, the
// open the midpoint of the previous Heikin-Ashi open and close (of this bar's
// own open and close at first), and the high and low stretch the given ones
// to take in that open and close. `HeikinAshi` and `SmoothedHeikinAshi` draw
// one each and publish the latest bar; `HeikinAshiOscillator` smooths the
// body of each bar.
class HeikinAshiChart {
 public:
  static constexpr std::array<std::string_view, 4> kOutputs{"open", "high", "low", "close"};

  // Draws the next bar and gives its open.
  double push(double open, double high, double low, double close) {
    const double ha_close = (((open + high) + low) + close) * 0.25;
    const double ha_open =
        bar_ ? price_midpoint(bar_->open, bar_->close) : price_midpoint(open, close);
    bar_ = Bar{ha_open, std::max(std::max(high, ha_open), ha_close), std::min(std::min(low, ha_open), ha_close),
               ha_close};
    return ha_open;
  }

  // The close of the latest bar drawn; only after a push.
  double close() const { return bar_->close; }

  void write_outputs(std::span<double, 4> out) const {
    out[0] = bar_->open;
    out[1] = bar_->high;
    out[2] = bar_->low;
    out[3] = bar_->close;
  }

 private:
  struct Bar {
    double open;
    double high;
    double low;
    double close;
  };

  std::optional<Bar> bar_;  // the latest bar drawn
};

}  // namespace zk
