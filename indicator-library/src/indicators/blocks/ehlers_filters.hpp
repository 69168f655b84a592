#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

namespace zk {

// The recursive filter stages of the Ehlers-style kinds, written once: the
// two-pole super smoother, the two-pole high-pass, the roofing stage (a
// one-pole high-pass followed by a super smoother) and the band-pass. Each
// stage takes every input as given; the owning kind refuses what it must.
// No stage uses a fused multiply-add, and each evaluates its formula in the
// order written beside it.

// The two previous inputs and outputs of a second-order recursion that gives 0
// until it has seen two inputs: `formula(x, history)` makes each later output.
struct TwoBarRecursion {
  double x1 = 0.0;
  double x2 = 0.0;
  double y1 = 0.0;
  double y2 = 0.0;
  int held = 0;  // inputs held, up to two

  template <class Formula>
  double step(double x, Formula&& formula) {
    double y = 0.0;
    if (held == 2) y = formula(x, *this);
    else ++held;
    y2 = y1;
    y1 = y;
    x2 = x1;
    x1 = x;
    return y;
  }
};

// c1, c2, c3 of the super smoother of length L: w = 4.442882938158366 / L
// (√2 π / L), a = exp(-w), c2 = cos(w) (a + a), c3 = (-a) a, c1 = (1 - c2) - c3.
struct SuperSmootherCoefficients {
  double c1;
  double c2;
  double c3;

  static SuperSmootherCoefficients for_length(std::size_t length);
};

// The super smoother's values for L = 10, which the roofing stages of
// `EhlersStochastic` and `AutocorrelationPeriodogram` use as constants (the
// formula gives these very doubles).
inline constexpr SuperSmootherCoefficients kSuperSmoother10{0.2531948016118099, 1.1580458998309644,
                                                            -0.4112407014427743};

// The two-pole super smoother. Its first two outputs are its inputs; from the
// third on, out = c3 ss2 + (c1 m + c2 ss1), with m the midpoint of the previous
// input and this one and ss1, ss2 the two previous outputs.
class SuperSmootherStage {
 public:
  explicit SuperSmootherStage(SuperSmootherCoefficients c) : c_(c) {}
  static SuperSmootherStage for_length(std::size_t length) {
    return SuperSmootherStage(SuperSmootherCoefficients::for_length(length));
  }

  double step(double v);

 private:
  SuperSmootherCoefficients c_;
  double previous_ = 0.0;
  double ss1_ = 0.0;
  double ss2_ = 0.0;
  int held_ = 0;  // outputs held, up to the two the formula needs
};

// ((sin w + cos w) + (-1)) / cos w: the factor of the high-pass stages for the
// angle w of their period. (Where cos w is tiny the numerator cancels: a
// roofing period of 4 gives exactly 0.)
double highpass_alpha(double w);

// The two-pole high-pass of period P, α = highpass_alpha(4.442212012175967 / P)
// (0.707 × 2π / P). Over its first two closes it gives 0; then, with
// q = 1 - α / 2,
//   hp = ((x - (x1 + x1)) + x2) (q q) + ((1 - α) 2) hp1 - ((1 - α)(1 - α)) hp2.
// Nothing bounds α: a period of 1 makes the recursion unstable, and the values
// grow until they are no longer finite.
class TwoPoleHighpass {
 public:
  explicit TwoPoleHighpass(std::size_t period);

  double step(double x);

 private:
  double q2_;      // q × q
  double decay1_;  // (1 - α) × 2
  double decay2_;  // (1 - α) × (1 - α)
  TwoBarRecursion history_;
};

// The roofing stage: the one-pole high-pass
//   h = (1 - α1) g + (x - previous) (1 - α1 / 2)   (0 on the first close)
// whose value g is kept for the next step, then the super smoother on h. A
// non-finite h gives nothing, after it has been stored with the close.
class RoofingStage {
 public:
  RoofingStage(double alpha1, SuperSmootherCoefficients smoothing)
      : alpha1_(alpha1), half_alpha1_(1.0 - alpha1 / 2.0), smoother_(smoothing) {}

  // α1 for a high-pass period: highpass_alpha(6.283185307179586 / period).
  static double alpha_for(std::size_t hp_period);

  std::optional<double> step(double x);

 private:
  double alpha1_;
  double half_alpha1_;  // 1 - α1 / 2
  std::optional<double> previous_;
  double g_ = 0.0;
  SuperSmootherStage smoother_;
};

// The band-pass around period P with the band angle A:
// β = cos(6.283185307179586 / P), γ = 1 / cos(A / P), α = γ - √(γ γ + (-1)).
// Over its first two closes it gives 0; then
//   bp = (x - x2) ((1 - α) 0.5) + ((1 + α) β) bp1 - α bp2   (left to right).
// For P of 7 and less some angles give α ≤ -1, and the recursion diverges.
class BandpassStage {
 public:
  BandpassStage(std::size_t period, double angle);

  double step(double x);

 private:
  double alpha_;
  double gain_;  // (1 - α) × 0.5
  double feed_;  // (1 + α) × β
  TwoBarRecursion history_;
};

// Where x lies between lo and hi, stretched to [-1, 1]:
// fma((x - lo) / (hi - lo), 2, -1), or 0 when hi - lo is not above zero.
inline double stretched_position(double x, double lo, double hi) {
  const double range = hi - lo;
  if (!(range > 0.0)) return 0.0;
  return std::fma((x - lo) / range, 2.0, -1.0);
}

}  // namespace zk
