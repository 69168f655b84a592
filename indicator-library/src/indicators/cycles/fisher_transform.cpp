#include <algorithm>
#include <cmath>

#include "blocks/ehlers_filters.hpp"
#include "blocks/windows.hpp"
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
    auto state = ValueWindow::create(period);
    if (!state) return state.error();
    return FisherTransform(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    s_.window.push(*x);
    if (!s_.window.full()) return std::nullopt;
    const Extremes e = Extremes::of(s_.window);
    const double raw = stretched_position(*x, e.lowest, e.highest);
    double& v = s_.accumulator;
    v = std::fma(raw, 0.33, v * 0.67);
    const double w = std::min(0.999, std::max(-0.999, v));
    s_.value = std::log((w + 1.0) / (1.0 - w)) * 0.5;
    return s_.value;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit FisherTransform(ValueWindow state) : s_(std::move(state)) {}

  ValueWindow s_;  // the closes; the accumulator is v
};

}  // namespace

FactoryResult build_FisherTransform(const Params& p) { return build_with<Usize>(p, &FisherTransform::create); }

}  // namespace zk
