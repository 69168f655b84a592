#include "blocks/close_filter.hpp"
#include "blocks/ehlers_filters.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// `HighpassFilter` gives the two-pole high-pass of the closes; `Decycler` the
// close minus it, the cycles below the period removed. Both take every period
// the window rule allows; a period of 1 diverges (see TwoPoleHighpass).
struct Decycle {
  TwoPoleHighpass highpass;

  double step(double x) { return x - highpass.step(x); }
};

template <class Stage>
Result<CloseFilter<Stage>, IndicatorError> make(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return CloseFilter<Stage>(Stage{TwoPoleHighpass(period)});
}

}  // namespace

FactoryResult build_HighpassFilter(const Params& p) { return build_with<Usize>(p, &make<TwoPoleHighpass>); }
FactoryResult build_Decycler(const Params& p) { return build_with<Usize>(p, &make<Decycle>); }

}  // namespace zk
