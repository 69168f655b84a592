#include <cmath>

#include "blocks/windows.hpp"
#include "kind_builders.hpp"
#include "risk/drawdowns.hpp"
#include "risk/period_checks.hpp"

namespace zk {
namespace {

// The mean return of the last N returns over the ulcer index of their
// compounded equity curve (the root mean square of its percentage drawdowns).
class MartinRatio {
 public:
  static Result<MartinRatio, IndicatorError> create(std::size_t period) {
    if (auto e = check_period_from(period, 2, "martin ratio needs period >= 2")) return *e;
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return MartinRatio(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    double total = 0.0;
    double squares = 0.0;
    walk_equity_curve(s_.window, [&](double r, double p, double e) {
      total = total + r;
      const double d = ((p - e) * 100.0) / p;
      squares = squares + d * d;
    });
    const double n = static_cast<double>(s_.period);
    const double u = squares / n;
    return u > 0.0 ? (total / n) / std::sqrt(u) : 0.0;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit MartinRatio(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_MartinRatio(const Params& p) { return build_with<Usize>(p, &MartinRatio::create); }

}  // namespace zk
