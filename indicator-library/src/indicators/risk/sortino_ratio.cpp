#include <cmath>

#include "blocks/rolling_sum.hpp"
#include "kind_builders.hpp"
#include "risk/period_checks.hpp"

namespace zk {
namespace {

// The mean excess over a target return, divided by the downside deviation:
// the root of the mean squared shortfall below the target over the last N
// returns, where returns above the target count as no shortfall.
class SortinoRatio {
 public:
  static Result<SortinoRatio, IndicatorError> create(std::size_t period, double target) {
    if (auto e = check_period_from(period, 2, "sortino ratio needs period >= 2")) return *e;
    auto returns = RollingSum::create(period);
    if (!returns) return returns.error();
    return SortinoRatio(std::move(*returns), target);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    returns_.push(*x);
    if (!returns_.full()) return std::nullopt;
    double shortfall = 0.0;
    returns_.window().for_each([&](double r) {
      const double d = r - target_;
      if (d < 0.0) shortfall = d * d + shortfall;
    });
    const double n = static_cast<double>(returns_.period());
    const double downside = shortfall / n;
    if (downside == 0.0) return 0.0;
    return (returns_.sum() / n - target_) / std::sqrt(downside);
  }
  std::size_t warmup_period() const { return returns_.period(); }

 private:
  SortinoRatio(RollingSum returns, double target) : returns_(std::move(returns)), target_(target) {}

  RollingSum returns_;
  double target_;
};

}  // namespace

FactoryResult build_SortinoRatio(const Params& p) { return build_with<Usize, F64>(p, &SortinoRatio::create); }

}  // namespace zk
