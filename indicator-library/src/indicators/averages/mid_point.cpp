#include "kind_builders.hpp"
#include "blocks/midpoint.hpp"
#include "blocks/window_extreme.hpp"

namespace zk {
namespace {

// The midpoint of the highest and the lowest of the last p closes.
class MidPoint {
 public:
  static Result<MidPoint, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return MidPoint(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto e = range_.push_extremes(*x, *x);
    if (!e) return std::nullopt;
    return price_midpoint(e->lowest, e->highest);
  }
  std::size_t warmup_period() const { return range_.period(); }

 private:
  explicit MidPoint(std::size_t period) : range_(period) {}

  WindowRange<> range_;  // of the last p closes
};

}  // namespace

FactoryResult build_MidPoint(const Params& p) { return build_with<Usize>(p, &MidPoint::create); }

}  // namespace zk
