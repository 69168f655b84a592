#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "averages/ema.hpp"
#include "blocks/rsi.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The quantitative qualitative estimation: a smoothed RSI with bands k times
// the doubly smoothed magnitude of its own bar-to-bar change away from it. A
// band holds its level while the smoothed RSI stays on its side, and the
// trend flips when the smoothed RSI crosses the band of the other side (the
// upward crossing tested first); the trailing line is the band on the trend's
// side.
class Qqe {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"rsi_ma", "trailing_line"};

  // The RSI and smoothing lengths against zero, the factor, the RSI's checks,
  // then the smoothing length and the range length 2a - 1 against MAX_PERIOD.
  static Result<Qqe, IndicatorError> create(std::size_t rsi_period, std::size_t smoothing, double factor) {
    if (rsi_period == 0 || smoothing == 0) return IndicatorError::zero_period();
    if (!finite_positive(factor)) return IndicatorError::invalid_period("QQE factor must be a finite positive value");
    auto rsi = Rsi::create(rsi_period);
    if (!rsi) return rsi.error();
    auto smoother = Ema::create(smoothing);
    if (!smoother) return smoother.error();
    // The RSI's bound keeps 2a - 1 far from overflowing.
    auto range = Ema::create(2 * rsi_period - 1);
    if (!range) return range.error();
    return Qqe(*rsi, *smoother, *range, factor);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto r = rsi_.update(ctx);
    if (!r || !std::isfinite(*r)) return std::nullopt;
    const auto ma = smoother_.push(*r);
    if (!ma) return std::nullopt;
    if (!previous_ma_) {
      previous_ma_ = *ma;
      return std::nullopt;
    }
    const double prev_ma = *previous_ma_;
    const double q = *ma - prev_ma;
    previous_ma_ = *ma;
    if (!std::isfinite(q)) return std::nullopt;
    const auto e1 = range_first_.push(std::fabs(q));
    if (!e1 || !std::isfinite(*e1)) return std::nullopt;
    const auto e = range_second_.push(*e1);
    if (!e) return std::nullopt;
    const double dar = *e * factor_;
    Bands next{*ma - dar, dar + *ma, 1.0};
    if (bands_) {
      const Bands& b = *bands_;
      if (prev_ma > b.lower && *ma > b.lower) next.lower = std::max(b.lower, next.lower);
      if (prev_ma < b.upper && *ma < b.upper) next.upper = std::min(b.upper, next.upper);
      if (prev_ma <= b.upper && *ma > b.upper) {
        next.trend = 1.0;
      } else if (prev_ma >= b.lower && *ma < b.lower) {
        next.trend = -1.0;
      } else {
        next.trend = b.trend;
      }
    }
    bands_ = next;
    last_ = {*ma, next.trend > 0.0 ? next.lower : next.upper};
    return *ma;
  }
  std::size_t warmup_period() const {
    const std::size_t w = range_first_.period();
    return rsi_.period() + smoother_.period() + 2 * w - 1;
  }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = last_[0];
    out[1] = last_[1];
  }

 private:
  struct Bands {
    double lower;  // the long band, below
    double upper;  // the short band, above
    double trend;  // +1 or -1
  };

  Qqe(const Rsi& rsi, const Ema& smoother, const Ema& range, double factor)
      : rsi_(rsi), smoother_(smoother), range_first_(range), range_second_(range), factor_(factor) {}

  Rsi rsi_;
  std::optional<double> previous_ma_;
  std::optional<Bands> bands_;
  Ema smoother_;
  Ema range_first_;
  Ema range_second_;
  double factor_;
  std::array<double, 2> last_{};
};

}  // namespace

FactoryResult build_Qqe(const Params& p) { return build_with<Usize, Usize, F64>(p, &Qqe::create); }

}  // namespace zk
