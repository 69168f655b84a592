#include <algorithm>
#include <cmath>

#include "blocks/ring_window.hpp"
#include "blocks/window_extreme.hpp"
#include "blocks/windows.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The fractal adaptive average: the fractal dimension D of the window, from the
// ranges of its two halves against the whole, sets the factor
// a = exp(-4.6 (D - 1)) within [0.01, 1]; a window with a flat half (or a flat
// whole) uses 0.01.
class Frama {
 public:
  static Result<Frama, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    if (period == 1) return IndicatorError::invalid_period("FRAMA period must be at least 2");
    if (period % 2 != 0) return IndicatorError::invalid_period("FRAMA period must be even");
    return Frama(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    // A close leaves the newer half into the older one.
    if (auto leaving = newer_closes_.push(*x)) older_range_.push(*leaving);
    newer_range_.push(*x);
    if (!older_range_.full()) return std::nullopt;
    const std::size_t h = newer_closes_.capacity();
    const std::size_t p = 2 * h;
    const Extremes older = older_range_.extremes();
    const Extremes newer = newer_range_.extremes();
    const double whole_high = std::max(older.highest, newer.highest);
    const double whole_low = std::min(older.lowest, newer.lowest);
    const double n3 = (whole_high - whole_low) / static_cast<double>(p);
    const double n1 = (older.highest - older.lowest) / static_cast<double>(h);
    const double n2 = (newer.highest - newer.lowest) / static_cast<double>(h);
    double a = 0.01;
    if (n3 > 0.0 && n1 > 0.0 && n2 > 0.0) {
      const double d = (std::log(n1 + n2) - std::log(n3)) / 0.6931471805599453;
      const double power = (d + (-1.0)) * (-4.6);
      // e to a power of 0 or more is at least 1, which the cap makes exactly
      // 1: the exponential is only worked out where it can matter (a window
      // no rougher than a line, D <= 1, is common in a trend).
      a = power >= 0.0 ? 1.0 : std::min(1.0, std::max(0.01, std::exp(power)));
    }
    const double prev = value_ ? *value_ : *x;
    return kept(value_, (1.0 - a) * prev + *x * a);
  }
  std::size_t warmup_period() const { return 2 * newer_closes_.capacity(); }

 private:
  explicit Frama(std::size_t period)
      : newer_closes_(period / 2), older_range_(period / 2), newer_range_(period / 2) {}

  std::optional<double> value_;
  RingWindow<double> newer_closes_;  // the newer half of the last p closes
  WindowRange<> older_range_;        // the extremes of the older half
  WindowRange<> newer_range_;        // and of the newer half
};

}  // namespace

FactoryResult build_Frama(const Params& p) { return build_with<Usize>(p, &Frama::create); }

}  // namespace zk
