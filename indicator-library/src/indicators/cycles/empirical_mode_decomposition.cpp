#include <algorithm>
#include <cmath>

#include "blocks/ehlers_filters.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Ehlers' empirical mode decomposition: a band-pass of the closes around
// period p, re-centred on the midpoint of its smoothed window peak and valley
// (over n = max(1, round(f p)) band-pass values) and smoothed again. Its three
// super smoothers use length max(p, 2).
class EmpiricalModeDecomposition {
 public:
  static Result<EmpiricalModeDecomposition, IndicatorError> create(std::size_t period, double fraction) {
    if (auto e = check_period(period)) return *e;
    if (!(fraction > 0.0 && fraction <= 1.0)) return IndicatorError::invalid_period("fraction must be in (0, 1]");
    // f p is at most p, so the rounded count fits a size.
    const double rounded = std::round(fraction * static_cast<double>(period));
    const std::size_t n = rounded >= 1.0 ? static_cast<std::size_t>(rounded) : 1;
    const auto smoothing = SuperSmootherCoefficients::for_length(std::max<std::size_t>(period, 2));
    return EmpiricalModeDecomposition(period, smoothing, n);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const double bp = bandpass_.step(*x);
    const auto e = band_.push_extremes(bp, bp);
    if (!e) return std::nullopt;
    if (!std::isfinite(e->highest)) return std::nullopt;
    const double peak = peak_.step(e->highest);
    if (!std::isfinite(e->lowest)) return std::nullopt;
    const double valley = valley_.step(e->lowest);
    const double centred = bp - price_midpoint(peak, valley);
    if (!std::isfinite(centred)) return std::nullopt;
    return output_.step(centred);
  }
  std::size_t warmup_period() const { return band_.period(); }

 private:
  EmpiricalModeDecomposition(std::size_t period, SuperSmootherCoefficients smoothing, std::size_t n)
      : bandpass_(period, 1.5707963267948966),
        peak_(smoothing),
        valley_(smoothing),
        output_(smoothing),
        band_(n) {}

  BandpassStage bandpass_;
  SuperSmootherStage peak_;
  SuperSmootherStage valley_;
  SuperSmootherStage output_;
  WindowRange<> band_;  // the last n band-pass values
};

}  // namespace

FactoryResult build_EmpiricalModeDecomposition(const Params& p) {
  return build_with<Usize, F64>(p, &EmpiricalModeDecomposition::create);
}

}  // namespace zk
