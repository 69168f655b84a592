#include <algorithm>
#include <cmath>

#include "blocks/laguerre_stages.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// An RSI over the four stages of a Laguerre filter with damping γ: the rises
// and falls between neighbouring stages stand in for the gains and losses of
// the last closes. The first close starts every stage there and gives 50.
class LaguerreRsi {
 public:
  static Result<LaguerreRsi, IndicatorError> create(double gamma) {
    if (!(std::isfinite(gamma) && gamma >= 0.0 && gamma <= 1.0)) {
      return IndicatorError::invalid_period("LaguerreRSI gamma must be a finite value in [0, 1]");
    }
    return LaguerreRsi(gamma);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto close = finite_close(ctx);
    if (!close) return std::nullopt;
    const double x = *close;
    if (!started_) {
      stages_ = {x, x, x, x};
      started_ = true;
      return 50.0;
    }
    stages_.step(x, gamma_, one_minus_gamma_);

    double up = 0.0, down = 0.0;
    const auto compare = [&](double first, double second) {
      if (first >= second) up = up + (first - second);
      else down = down + (second - first);
    };
    compare(stages_.l0, stages_.l1);
    compare(stages_.l1, stages_.l2);
    compare(stages_.l2, stages_.l3);
    if (!(up + down > 0.0)) return 50.0;
    return std::min(100.0, std::max(0.0, up * 100.0 / (up + down)));
  }
  std::size_t warmup_period() const { return 1; }

 private:
  explicit LaguerreRsi(double gamma) : gamma_(gamma), one_minus_gamma_(1.0 - gamma) {}

  double gamma_;
  double one_minus_gamma_;
  LaguerreStages stages_;
  bool started_ = false;
};

}  // namespace

FactoryResult build_LaguerreRsi(const Params& p) { return build_with<F64>(p, &LaguerreRsi::create); }

}  // namespace zk
