/*
 * Builds each Ehlers stage's coefficients once, at construction, and evaluates each recursion with
 * its history held in TwoBarRecursion or in the stage's own fields. The roofing step feeds its
 * high-pass value into its own super smoother.
 */
#include "blocks/ehlers_filters.hpp"

#include "blocks/midpoint.hpp"

namespace zk {

SuperSmootherCoefficients SuperSmootherCoefficients::for_length(std::size_t length) {
  const double w = 4.442882938158366 / static_cast<double>(length);
  const double a = std::exp(-w);
  const double c2 = std::cos(w) * (a + a);
  const double c3 = (-a) * a;
  return {(1.0 - c2) - c3, c2, c3};
}

double SuperSmootherStage::step(double v) {
  double out = v;
  // The counter stops at two, so the formula runs on every input from the third on. previous_ is
  // stored either way, for the next midpoint.
  if (held_ == 2) out = c_.c3 * ss2_ + (c_.c1 * price_midpoint(previous_, v) + c_.c2 * ss1_);
  else ++held_;
  ss2_ = ss1_;
  ss1_ = out;
  previous_ = v;
  return out;
}

double highpass_alpha(double w) { return ((std::sin(w) + std::cos(w)) + (-1.0)) / std::cos(w); }

TwoPoleHighpass::TwoPoleHighpass(std::size_t period) {
  const double alpha = highpass_alpha(4.442212012175967 / static_cast<double>(period));
  const double q = 1.0 - alpha / 2.0;
  q2_ = q * q;
  decay1_ = (1.0 - alpha) * 2.0;
  decay2_ = (1.0 - alpha) * (1.0 - alpha);
}

double TwoPoleHighpass::step(double x) {
  return history_.step(x, [&](double v, const TwoBarRecursion& h) {
    return ((v - (h.x1 + h.x1)) + h.x2) * q2_ + decay1_ * h.y1 - decay2_ * h.y2;
  });
}

double RoofingStage::alpha_for(std::size_t hp_period) {
  return highpass_alpha(6.283185307179586 / static_cast<double>(hp_period));
}

std::optional<double> RoofingStage::step(double x) {
  // On the first close previous_ is empty, so h is 0 and the smoother gets 0 as its first input.
  const double h = previous_ ? (1.0 - alpha1_) * g_ + (x - *previous_) * half_alpha1_ : 0.0;
  g_ = h;
  previous_ = x;
  if (!std::isfinite(h)) return std::nullopt;
  return smoother_.step(h);
}

BandpassStage::BandpassStage(std::size_t period, double angle) {
  const double p = static_cast<double>(period);
  const double beta = std::cos(6.283185307179586 / p);
  const double gamma = 1.0 / std::cos(angle / p);
  // When cos(A / P) lies in (0, 1], γ is at least 1, so the root is real and α falls in (0, 1].
  alpha_ = gamma - std::sqrt(gamma * gamma + (-1.0));
  gain_ = (1.0 - alpha_) * 0.5;
  feed_ = (1.0 + alpha_) * beta;
}

double BandpassStage::step(double x) {
  return history_.step(x, [&](double v, const TwoBarRecursion& h) {
    return (v - h.x2) * gain_ + feed_ * h.y1 - alpha_ * h.y2;
  });
}

}  // namespace zk
