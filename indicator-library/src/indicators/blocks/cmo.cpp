/*
 * Steps the Chande momentum core: each finite input gives a change against the previous one, split
 * into a rise and a fall that pass through a ring window into two running sums, which are rebuilt
 * exactly from the window at every N-th change.
 */
#include "blocks/cmo.hpp"

#include <algorithm>
#include <cmath>

namespace zk {

Result<Cmo, IndicatorError> Cmo::create(std::size_t period) {
  if (auto e = check_period(period)) return *e;
  return Cmo(period);
}

std::optional<double> Cmo::push(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  if (!previous_) {
    previous_ = x;
    return std::nullopt;
  }
  const double d = x - *previous_;
  previous_ = x;
  // A change of zero, of either sign, is neither a rise nor a fall.
  const double rise = d > 0.0 ? d : 0.0;
  const double fall = -d > 0.0 ? -d : 0.0;
  if (auto old = window_.push({rise, fall})) {
    rises_.remove(old->first);
    falls_.remove(old->second);
  }
  rises_.add(rise);
  falls_.add(fall);
  // Counts changes, not inputs, and the reset restarts the count after each rebuild.
  if (++pushes_ >= window_.capacity()) {
    rises_.recompute(window_, &Move::first);
    falls_.recompute(window_, &Move::second);
    pushes_ = 0;
  }
  if (!window_.full()) return std::nullopt;
  const double up = rises_.value();
  const double down = falls_.value();
  const double total = up + down;
  if (total == 0.0) return 0.0;
  return std::clamp(((up - down) * 100.0) / total, -100.0, 100.0);
}

}  // namespace zk
