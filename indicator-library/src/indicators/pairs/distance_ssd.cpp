#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// How far the close and the reference, each rebased to 1 at the oldest pair
// of the window, have drifted apart: the sum of their squared differences
// over the window. The rebasing moves with the window, so the window is
// summed afresh at every step; 0 when the oldest close or reference is 0.
class DistanceSsd {
 public:
  static Result<DistanceSsd, IndicatorError> create(std::size_t period) {
    if (period < 2) return IndicatorError::invalid_period("distance SSD needs period >= 2");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return DistanceSsd(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = finite_pair(ctx);
    if (!p) return std::nullopt;
    pairs_.push(*p);
    if (!pairs_.full()) return std::nullopt;
    const PricePair base = pairs_.oldest();
    if (base.close == 0.0 || base.reference == 0.0) return 0.0;
    double total = 0.0;
    pairs_.for_each([&](const PricePair& q) {
      const double d = q.close / base.close - q.reference / base.reference;
      total = total + d * d;
    });
    return total;
  }
  std::size_t warmup_period() const { return pairs_.capacity(); }

 private:
  explicit DistanceSsd(std::size_t period) : pairs_(period) {}

  RingWindow<PricePair> pairs_;
};

}  // namespace

FactoryResult build_DistanceSsd(const Params& p) { return build_with<Usize>(p, &DistanceSsd::create); }

}  // namespace zk
