#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "pairs/lagged_slope.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// The half-life of an Ornstein-Uhlenbeck fit to the spread c - r over the
// window: the slope b of each one-step change on the level before it gives
// the speed of reversion -b, and the half-life is ln 2 / -b. A spread that
// does not revert (b not negative) gives 0.
class OuHalfLife {
 public:
  static Result<OuHalfLife, IndicatorError> create(std::size_t period) {
    if (period < 3) return IndicatorError::invalid_period("OU half-life needs period >= 3");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return OuHalfLife(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_spread(spreads_, ctx)) return std::nullopt;
    const double b = lagged_slope(spreads_, [](double level, double next) { return next - level; });
    if (!(b < 0.0)) return 0.0;
    return -0.6931471805599453 / b;
  }
  std::size_t warmup_period() const { return spreads_.capacity(); }

 private:
  explicit OuHalfLife(std::size_t period) : spreads_(period) {}

  RingWindow<double> spreads_;
};

}  // namespace

FactoryResult build_OuHalfLife(const Params& p) { return build_with<Usize>(p, &OuHalfLife::create); }

}  // namespace zk
