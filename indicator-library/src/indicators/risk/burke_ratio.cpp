#include <cmath>

#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/drawdowns.hpp"
#include "risk/period_checks.hpp"

namespace zk {
namespace {

// The mean of the last N returns over the root of the summed squared
// drawdowns of their compounded equity curve (the sum, not its mean).
class BurkeRatio {
 public:
  static Result<BurkeRatio, IndicatorError> create(std::size_t period) {
    if (auto e = check_period_from(period, 2, "burke ratio needs period >= 2")) return *e;
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return BurkeRatio(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    double total = 0.0;
    double squares = 0.0;
    walk_equity_curve(s_.window, [&](double r, double p, double e) {
      total = total + r;
      const double d = (p - e) / p;
      squares = squares + d * d;
    });
    return squares > 0.0 ? (total / static_cast<double>(s_.period)) / std::sqrt(squares) : 0.0;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit BurkeRatio(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_BurkeRatio(const Params& p) { return build_with<Usize>(p, &BurkeRatio::create); }

}  // namespace zk
