#include <optional>

#include "averages/ema.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"
#include "volatility/smoothed_range.hpp"

namespace zk {
namespace {

// The sum over M bars of the ratio of a single to a double exponential average
// (both of length E) of the bar range; the ratio is 1 while the double average
// is exactly 0. The running sum is never recomputed from the window.
class MassIndex {
 public:
  static Result<MassIndex, IndicatorError> create(std::size_t smoothing, std::size_t sum_period) {
    if (smoothing == 0 || sum_period == 0) return IndicatorError::zero_period();
    auto single = Ema::create(smoothing);
    if (!single) return single.error();
    if (auto e = check_period(sum_period)) return *e;
    return MassIndex(*single, sum_period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto e1 = smoothed_range(single_, ctx.candle);
    if (!e1) return std::nullopt;
    const auto e2 = twice_.push(*e1);
    if (!e2) return std::nullopt;
    const double ratio = *e2 == 0.0 ? 1.0 : *e1 / *e2;
    if (auto old = ratios_.push(ratio)) sum_.remove(*old);
    sum_.add(ratio);
    if (!ratios_.full()) return std::nullopt;
    return sum_.value();
  }
  std::size_t warmup_period() const { return 2 * single_.period() + ratios_.capacity() - 2; }

 private:
  MassIndex(Ema single, std::size_t sum_period) : single_(single), twice_(single), ratios_(sum_period) {}

  Ema single_;  // of the range
  Ema twice_;   // of the single average
  RingWindow<double> ratios_;
  WindowSum sum_;
};

}  // namespace

FactoryResult build_MassIndex(const Params& p) { return build_with<Usize, Usize>(p, &MassIndex::create); }

}  // namespace zk
