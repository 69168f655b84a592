#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "bar_context.hpp"
#include "blocks/seed_means.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// Wilder's relative strength of a series, both as the kind `Rsi` and as the
// core that other kinds embed and push values into: `FisherRsi`, `StochRsi`,
// `ConnorsRsi` (twice: closes and streaks), `DerivativeOscillator`, `Qqe`, and
// the pair kind `RelativeStrengthAB`.
//
// The averages of the gains and losses start at the means of the first N
// changes and then advance as fma(average, N - 1, x) × (1 / N); the value is
// 100 × gain / (gain + loss), and 50 when both averages are exactly 0; it is
// exactly 100 without losses and never above 100. The first value comes with
// the (N + 1)-th input.
class Rsi {
 public:
  // Checks N (zero, then the MAX_PERIOD bound).
  static Result<Rsi, IndicatorError> create(std::size_t period);

  // None for a non-finite x, which changes nothing, and until N changes have
  // been seen.
  std::optional<double> push(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    if (!has_previous_) {
      previous_ = x;
      has_previous_ = true;
      return std::nullopt;
    }
    const double d = x - previous_;
    previous_ = x;
    // A change of -0 is no loss.
    const double gain = d > 0.0 ? d : 0.0;
    const double loss = d < 0.0 ? -d : 0.0;
    if (seeded_) {
      average_gain_ = std::fma(average_gain_, period_minus_one_, gain) * inverse_period_;
      average_loss_ = std::fma(average_loss_, period_minus_one_, loss) * inverse_period_;
    } else {
      const auto means = seed_.add(gain, loss);
      if (!means) return std::nullopt;
      average_gain_ = means->first;
      average_loss_ = means->second;
      seeded_ = true;
    }
    const double s = average_gain_ + average_loss_;
    if (s == 0.0) return 50.0;
    // Without losses the index is 100 exactly; (gain × 100) / s alone can
    // round a unit above or below it, and a loss too small to change s could
    // push the quotient past the top of the scale.
    if (average_loss_ == 0.0) return 100.0;
    return std::min(100.0, (average_gain_ * 100.0) / s);
  }

  std::optional<double> update(const BarContext& ctx) { return push(ctx.candle.close); }
  std::size_t warmup_period() const { return period() + 1; }

  std::size_t period() const { return seed_.size(); }

 private:
  explicit Rsi(std::size_t period)
      : seed_(period),
        period_minus_one_(static_cast<double>(period - 1)),
        inverse_period_(1.0 / static_cast<double>(period)) {}

  SeedMeans seed_;
  double period_minus_one_;
  double inverse_period_;
  double previous_ = 0.0;
  double average_gain_ = 0.0;
  double average_loss_ = 0.0;
  bool has_previous_ = false;
  bool seeded_ = false;
};

}  // namespace zk
