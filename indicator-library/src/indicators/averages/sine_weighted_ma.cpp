/*
 * Computes a sine-weighted moving average over a ring of the last p finite closes. The weights and
 * their sum are fixed once in the constructor, so each full update is one pass of p
 * multiplications and a single division.
 */
#include <cmath>
#include <vector>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The sine-weighted average: close i (0 the oldest) weighs
// sin((i + 1) π / (p + 1)), so the middle of the window weighs most.
class SineWeightedMa {
 public:
  static Result<SineWeightedMa, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return SineWeightedMa(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    if (!closes_.full()) return std::nullopt;
    double sum = -0.0;
    // Index 0 is the oldest close and pairs with weight 0. For example, p = 2 gives two weights of
    // sin(π/3), so the result is the plain mean.
    for (std::size_t i = 0; i < weights_.size(); ++i) sum = sum + closes_[i] * weights_[i];
    return sum / weight_sum_;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  explicit SineWeightedMa(std::size_t period) : closes_(period) {
    constexpr double kPi = 3.141592653589793;
    const double p1 = static_cast<double>(period) + 1.0;
    weights_.reserve(period);
    for (std::size_t i = 0; i < period; ++i) {
      // The angle lies strictly between 0 and π, so every weight is positive and weight_sum_ is
      // never zero.
      weights_.push_back(std::sin(((static_cast<double>(i) + 1.0) * kPi) / p1));
      weight_sum_ = weight_sum_ + weights_.back();
    }
  }

  RingWindow<double> closes_;
  std::vector<double> weights_;
  double weight_sum_ = -0.0;
};

}  // namespace

FactoryResult build_SineWeightedMa(const Params& p) { return build_with<Usize>(p, &SineWeightedMa::create); }

}  // namespace zk
