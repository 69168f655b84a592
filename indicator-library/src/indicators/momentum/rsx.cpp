#include <algorithm>
#include <array>
#include <cmath>

#include "kind_builders.hpp"
#include "momentum/close_change.hpp"

namespace zk {
namespace {

// A smoothed RSI: the one-bar change and its magnitude each pass through three
// stages of two exponential filters (α = 3 / (n + 2)), each stage leading its
// pair by a half-step blend 1.5 f1 - 0.5 f2; the value is 50 (1 + change /
// magnitude), held to [0, 100]. The filters run from the first change, all
// from 0, and the first n - 1 values are withheld. No fused operations.
class Rsx {
 public:
  static Result<Rsx, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return Rsx(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto d = change_.take(ctx);
    if (!d) return std::nullopt;
    const double numerator = cascade(filtered_change_, *d);
    const double denominator = cascade(filtered_magnitude_, std::fabs(*d));
    const double v = denominator > 0.0 ? (numerator / denominator + 1.0) * 50.0 : 50.0;
    if (changes_ < period_) ++changes_;
    if (changes_ < period_) return std::nullopt;
    return std::min(std::max(v, 0.0), 100.0);
  }
  std::size_t warmup_period() const { return period_ + 1; }

 private:
  using Filters = std::array<double, 6>;

  explicit Rsx(std::size_t period)
      : period_(period), alpha_(3.0 / (static_cast<double>(period) + 2.0)), beta_(1.0 - alpha_) {}

  double filter(double& f, double input) const {
    f = beta_ * f + alpha_ * input;
    return f;
  }

  // Three stages of two filters, each stage fed the blend of the one before.
  double cascade(Filters& f, double input) const {
    for (std::size_t stage = 0; stage < 3; ++stage) {
      const double g = filter(f[2 * stage], input);
      const double h = filter(f[2 * stage + 1], g);
      input = 1.5 * g - 0.5 * h;
    }
    return input;
  }

  CloseChange change_;
  std::size_t period_;
  double alpha_;
  double beta_;
  std::size_t changes_ = 0;
  Filters filtered_change_{};     // s1 … s6
  Filters filtered_magnitude_{};  // a1 … a6
};

}  // namespace

FactoryResult build_Rsx(const Params& p) { return build_with<Usize>(p, &Rsx::create); }

}  // namespace zk
