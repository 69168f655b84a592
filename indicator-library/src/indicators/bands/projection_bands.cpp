/*
 * Builds the projection state shared by the band and oscillator kinds, and wraps it as
 * ProjectionBands. Each valid candle pushes its high and low; once n are held, the slopes of the
 * highs and the lows are fitted afresh and every bar is carried forward to the newest to find the
 * extremes.
 */
#include "bands/projection_bands.hpp"

#include "blocks/midpoint.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {

Result<Projection, IndicatorError> Projection::create(std::size_t period) {
  if (period < 2) return IndicatorError::invalid_period("projection bands need period >= 2");
  if (period > MAX_PERIOD) return IndicatorError::period_too_long();
  return Projection(period);
}

// These are Σ i and Σ i² over i = 0 … n - 1; for n = 3 they are 3 and 5, and the slope's
// denominator 3 × 5 - 3² = 6 stays above zero for any n of 2 or more.
Projection::Projection(std::size_t period)
    : ranges_(period),
      n_(static_cast<double>(period)),
      sx_(0.5 * ((n_ - 1.0) * n_)),
      sxx_(((2.0 * n_ - 1.0) * ((n_ - 1.0) * n_)) / 6.0) {}

double Projection::slope(double Range::*member) const {
  const double mean = window_mean(ranges_, member);
  const CenteredSums s = centered_sums(ranges_, mean, member);
  // Centring the values on the window mean leaves the least-squares slope unchanged.
  return (n_ * s.sid - sx_ * s.sd) / (n_ * sxx_ - sx_ * sx_);
}

std::optional<BandLines> Projection::push(const Candle& c) {
  ranges_.push({c.high, c.low});
  if (!ranges_.full()) return std::nullopt;
  const double high_slope = slope(&Range::first);
  const double low_slope = slope(&Range::second);
  Extremes e;
  std::size_t bars_ahead = ranges_.size() - 1;  // from each bar to the newest
  ranges_.for_each([&](const Range& r) {
    // The oldest bar moves n - 1 steps and the newest none, so the newest bar's own high and low
    // always count among the extremes.
    const double k = static_cast<double>(bars_ahead--);
    e.take(r.second + k * low_slope, r.first + k * high_slope);
  });
  return BandLines{e.highest, price_midpoint(e.highest, e.lowest), e.lowest};
}

namespace {

class ProjectionBands : public BandOutputs {
 public:
  static Result<ProjectionBands, IndicatorError> create(std::size_t period) {
    auto state = Projection::create(period);
    if (!state) return state.error();
    return ProjectionBands(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    auto lines = state_.push(ctx.candle);
    if (!lines) return std::nullopt;
    return give(*lines);
  }
  std::size_t warmup_period() const { return state_.period(); }

 private:
  explicit ProjectionBands(Projection state) : state_(std::move(state)) {}

  Projection state_;
};

}  // namespace

FactoryResult build_ProjectionBands(const Params& p) { return build_with<Usize>(p, &ProjectionBands::create); }

}  // namespace zk
