#include <cmath>

#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Ehlers' centre of gravity: the balance point of the last p closes weighted
// 1 (newest) to p (oldest), measured from the window's middle.
class CenterOfGravity {
 public:
  static Result<CenterOfGravity, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return CenterOfGravity(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    s_.window.push(*x);
    if (!s_.window.full()) return std::nullopt;
    double num = 0.0, den = 0.0;
    for (std::size_t k = 1; k <= s_.period; ++k) {
      const double c = s_.window.back(k - 1);
      num = num + static_cast<double>(k) * c;
      den = den + c;
    }
    if (!(std::fabs(den) > 2.220446049250313e-16)) return 0.0;
    return (static_cast<double>(s_.period) + 1.0) * 0.5 - num / den;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit CenterOfGravity(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_CenterOfGravity(const Params& p) { return build_with<Usize>(p, &CenterOfGravity::create); }

}  // namespace zk
