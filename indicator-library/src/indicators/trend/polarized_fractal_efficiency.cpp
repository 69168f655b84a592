#include <cmath>

#include "averages/ema.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The straight-line distance over the last p bars against the path the closes
// walked, each bar a step of one unit in time, signed by the direction of the
// move and scaled to ±100, then smoothed by an exponential stage of length s.
// The path length is kept running and never recomputed.
class PolarizedFractalEfficiency {
 public:
  // The distance window first (zero, then the bound), then the smoothing
  // length.
  static Result<PolarizedFractalEfficiency, IndicatorError> create(std::size_t period, std::size_t smoothing) {
    if (auto e = check_period(period)) return *e;
    auto ema = Ema::create(smoothing);
    if (!ema) return ema.error();
    return PolarizedFractalEfficiency(period, *ema);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    if (previous_) {
      const double move = *x - *previous_;
      const double step = std::sqrt(std::fma(move, move, 1.0));
      const auto old = steps_.push(step);
      path_.add(step);
      if (old) path_.remove(*old);
    }
    previous_ = *x;
    closes_.push(*x);
    if (!closes_.full()) return std::nullopt;
    const double distance = *x - closes_.oldest();
    const double sign = distance > 0.0 ? 100.0 : distance < 0.0 ? -100.0 : 0.0;
    const double raw = std::sqrt(std::fma(distance, distance, p_ * p_)) * sign / path_.value();
    if (!std::isfinite(raw)) return std::nullopt;
    return smoothing_.push(raw);
  }
  std::size_t warmup_period() const { return steps_.capacity() + smoothing_.period(); }

 private:
  PolarizedFractalEfficiency(std::size_t period, Ema smoothing)
      : closes_(period + 1), steps_(period), p_(static_cast<double>(period)), smoothing_(smoothing) {}

  std::optional<double> previous_;
  RingWindow<double> closes_;  // the last p + 1 closes
  RingWindow<double> steps_;   // the last p step lengths
  WindowSum path_;             // Σ step length over the window
  double p_;
  Ema smoothing_;
};

}  // namespace

FactoryResult build_PolarizedFractalEfficiency(const Params& p) {
  return build_with<Usize, Usize>(p, &PolarizedFractalEfficiency::create);
}

}  // namespace zk
