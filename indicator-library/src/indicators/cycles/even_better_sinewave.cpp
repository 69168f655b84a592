#include <algorithm>
#include <cmath>

#include "blocks/ehlers_filters.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Ehlers' even better sinewave: a one-pole high-pass of duration d, super
// smoothed over L, then the mean of its last three values over their root mean
// square, held inside ±1. The high-pass duration only sets α1 and has no upper
// bound.
class EvenBetterSinewave {
 public:
  static Result<EvenBetterSinewave, IndicatorError> create(std::size_t duration, std::size_t length) {
    if (duration == 0 || length == 0) return IndicatorError::zero_period();
    if (length > MAX_PERIOD) return IndicatorError::period_too_long();
    return EvenBetterSinewave(duration, length);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto close = finite_close(ctx);
    if (!close) return std::nullopt;
    const double x = *close;
    hp_ = previous_ ? alpha1_ * hp_ + (x - *previous_) * gain_ : 0.0;
    previous_ = x;
    if (!std::isfinite(hp_)) return std::nullopt;

    const double filt = smoother_.step(hp_);
    const double f1 = f1_, f2 = f2_;
    const int held = held_;
    f2_ = f1_;
    f1_ = filt;
    if (held_ < 2) ++held_;

    const double power = (f2 * f2 + (f1 * f1 + filt * filt)) / 3.0;
    const double wave = ((f2 + (filt + f1)) / 3.0) / std::sqrt(power);
    const double value = power > 0.0 ? std::min(1.0, std::max(-1.0, wave)) : 0.0;
    if (held < 2) return std::nullopt;
    return value;
  }
  std::size_t warmup_period() const { return 3; }

 private:
  EvenBetterSinewave(std::size_t duration, std::size_t length) : smoother_(SuperSmootherStage::for_length(length)) {
    const double w = 6.283185307179586 / static_cast<double>(duration);
    alpha1_ = (1.0 - std::sin(w)) / std::cos(w);
    gain_ = std::fabs(alpha1_) > 8.988465674311579e307 ? alpha1_ * 0.5 + 0.5 : (1.0 + alpha1_) * 0.5;
  }

  SuperSmootherStage smoother_;
  double alpha1_;
  double gain_;  // (1 + α1) / 2, halved first where the sum could overflow
  std::optional<double> previous_;
  double hp_ = 0.0;
  double f1_ = 0.0;
  double f2_ = 0.0;
  int held_ = 0;  // previous smoothed values held, up to two
};

}  // namespace

FactoryResult build_EvenBetterSinewave(const Params& p) {
  return build_with<Usize, Usize>(p, &EvenBetterSinewave::create);
}

}  // namespace zk
