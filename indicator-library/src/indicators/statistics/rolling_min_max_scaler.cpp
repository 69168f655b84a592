#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "statistics/close_reading.hpp"

namespace zk {
namespace {

// A scan from the oldest close finds the oldest of equal extremes.
using CloseRange = WindowRange<TieGoesTo::Oldest>;
constexpr void (CloseRange::*kPushClose)(double) = &CloseRange::push;

// A flat window has no range to scale by and puts the close in the middle.
double scaled(const CloseRange& closes, double x) {
  const Extremes e = closes.extremes();
  const double range = e.highest - e.lowest;
  if (range > 0.0) return (x - e.lowest) / range;
  return 0.5;
}

Result<CloseRange, IndicatorError> extremes_window(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  if (period == 1) return IndicatorError::invalid_period("min-max scaler needs period >= 2");
  return CloseRange(period);
}

}  // namespace

// The close scaled to the range of the last N closes, 0 at their lowest and 1
// at their highest.
FactoryResult build_RollingMinMaxScaler(const Params& p) {
  return build_with<Usize>(p, [](std::size_t period) {
    return CloseReading<CloseRange, kPushClose, &scaled>::from(extremes_window(period));
  });
}

}  // namespace zk
