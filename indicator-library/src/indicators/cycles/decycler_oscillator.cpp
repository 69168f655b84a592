#include "blocks/close_filter.hpp"
#include "blocks/ehlers_filters.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The difference of two decyclers, (x - hp_fast) - (x - hp_slow): the band of
// cycles between the two periods. Both high-passes take every close.
struct DecyclerDifference {
  TwoPoleHighpass fast;
  TwoPoleHighpass slow;

  double step(double x) {
    const double f = fast.step(x);
    const double s = slow.step(x);
    return (x - f) - (x - s);
  }
};

Result<CloseFilter<DecyclerDifference>, IndicatorError> make(std::size_t fast, std::size_t slow) {
  if (fast == 0 || slow == 0) return IndicatorError::zero_period();
  if (fast >= slow) return IndicatorError::invalid_period("fast period must be strictly less than slow period");
  if (slow > MAX_PERIOD) return IndicatorError::period_too_long();
  return CloseFilter(DecyclerDifference{TwoPoleHighpass(fast), TwoPoleHighpass(slow)});
}

}  // namespace

FactoryResult build_DecyclerOscillator(const Params& p) { return build_with<Usize, Usize>(p, &make); }

}  // namespace zk
