#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "pairs/lagged_slope.hpp"
#include "pairs/pair_input.hpp"
#include "statistics/all_equal.hpp"

namespace zk {
namespace {

// The first-order autoregression coefficient of the spread c - r over the
// window: the least-squares slope of each spread on the one before it.
class SpreadAr1Coefficient {
 public:
  static Result<SpreadAr1Coefficient, IndicatorError> create(std::size_t period) {
    if (period < 3) return IndicatorError::invalid_period("AR(1) spread coefficient needs period >= 3");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return SpreadAr1Coefficient(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_spread(spreads_, ctx)) return std::nullopt;
    // A constant spread has no variance to regress on. Its rounded mean can
    // miss the constant by an ulp, and the slope of those equal residues on
    // themselves would then read 1.
    if (all_equal(spreads_)) return 0.0;
    return lagged_slope(spreads_, [](double, double next) { return next; });
  }
  std::size_t warmup_period() const { return spreads_.capacity(); }

 private:
  explicit SpreadAr1Coefficient(std::size_t period) : spreads_(period) {}

  RingWindow<double> spreads_;
};

}  // namespace

FactoryResult build_SpreadAr1Coefficient(const Params& p) { return build_with<Usize>(p, &SpreadAr1Coefficient::create); }

}  // namespace zk
