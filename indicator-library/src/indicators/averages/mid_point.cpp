#include "kind_builders.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/windows.hpp"

namespace zk {
namespace {

// The midpoint of the highest and the lowest of the last p closes.
class MidPoint {
 public:
  static Result<MidPoint, IndicatorError> create(std::size_t period) {
    auto state = PeriodWindow::create(period);
    if (!state) return state.error();
    return MidPoint(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    s_.window.push(*x);
    if (!s_.window.full()) return std::nullopt;
    Extremes e;
    s_.window.for_each([&](double c) { e.take(c); });
    return price_midpoint(e.lowest, e.highest);
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit MidPoint(PeriodWindow state) : s_(std::move(state)) {}

  PeriodWindow s_;
};

}  // namespace

FactoryResult build_MidPoint(const Params& p) { return build_with<Usize>(p, &MidPoint::create); }

}  // namespace zk
