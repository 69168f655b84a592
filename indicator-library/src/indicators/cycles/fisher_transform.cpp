#include <algorithm>
#include <cmath>

#include "blocks/ehlers_filters.hpp"
#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The Fisher transform of the close's place in the range of the last p
// closes: the place, stretched to [-1, 1], is smoothed as
// v = 0.33 raw + 0.67 v (one fused step) and, held inside ±0.999, mapped by
// ½ ln((1 + w) / (1 - w)). The unclamped v carries to the next close.
class FisherTransform {
 public:
  static Result<FisherTransform, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return FisherTransform(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    const auto e = closes_.push_extremes(*x, *x);
    if (!e) return std::nullopt;
    const double raw = stretched_position(*x, e->lowest, e->highest);
    v_ = std::fma(raw, 0.33, v_ * 0.67);
    const double w = std::min(0.999, std::max(-0.999, v_));
    return std::log((w + 1.0) / (1.0 - w)) * 0.5;
  }
  std::size_t warmup_period() const { return closes_.period(); }

 private:
  explicit FisherTransform(std::size_t period) : closes_(period) {}

  WindowRange<> closes_;  // the last p closes
  double v_ = 0.0;
};

}  // namespace

FactoryResult build_FisherTransform(const Params& p) { return build_with<Usize>(p, &FisherTransform::create); }

}  // namespace zk
