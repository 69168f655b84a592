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
    return ValueAtRisk(std::move(*state), (static_cast<double>(period) - 1.0) * (1.0 - confidence));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(s_, ctx)) return std::nullopt;
    const auto q = s_.entries();
    const double t = lo_ == hi_ ? q[lo_] : (q[hi_] - q[lo_]) * (h_ - lo_at_) + q[lo_];
    return -t > 0.0 ? -t : 0.0;
  }
  std::size_t warmup_period() const { return s_.period(); }

 private:
  // 0 <= h < N - 1 because the confidence lies strictly inside (0, 1), so both
  // indices are inside the window.
  ValueAtRisk(SortedWindow state, double h)
      : s_(std::move(state)),
        h_(h),
        lo_at_(std::floor(h)),
        lo_(static_cast<std::size_t>(lo_at_)),
        hi_(static_cast<std::size_t>(std::ceil(h))) {}

  SortedWindow s_;
  double h_;      // the quantile's position in the sorted window, fixed by N and c
  double lo_at_;  // floor(h)
  std::size_t lo_;
  std::size_t hi_;
};

}  // namespace

FactoryResult build_ValueAtRisk(const Params& p) { return build_with<Usize, F64>(p, &ValueAtRisk::create); }

}  // namespace zk
