#include <cmath>

#include "kind_builders.hpp"
#include "risk/tail_window.hpp"

namespace zk {
namespace {

// Historical value-at-risk: the loss at the (1 - c) quantile of the last N
// returns, interpolated between the two sorted returns around
// h = (N - 1)(1 - c); 0 when that quantile is not a loss.
class ValueAtRisk {
 public:
  static Result<ValueAtRisk, IndicatorError> create(std::size_t period, double confidence) {
    auto state = tail_window(period, "value-at-risk needs period >= 2", confidence);
    if (!state) return state.error();
    return ValueAtRisk(std::move(*state), confidence);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_.window, ctx)) return std::nullopt;
    const auto q = s_.sorted();
    const double h = (static_cast<double>(s_.period) - 1.0) * (1.0 - confidence_);
    // 0 <= h < N - 1 because the confidence lies strictly inside (0, 1), so
    // both indices are inside the window.
    const double lo_at = std::floor(h);
    const double hi_at = std::ceil(h);
    const auto lo = static_cast<std::size_t>(lo_at);
    const auto hi = static_cast<std::size_t>(hi_at);
    const double t = lo == hi ? q[lo] : (q[hi] - q[lo]) * (h - lo_at) + q[lo];
    return -t > 0.0 ? -t : 0.0;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  ValueAtRisk(QuantileWindow state, double confidence) : s_(std::move(state)), confidence_(confidence) {}

  QuantileWindow s_;
  double confidence_;
};

}  // namespace

FactoryResult build_ValueAtRisk(const Params& p) { return build_with<Usize, F64>(p, &ValueAtRisk::create); }

}  // namespace zk
