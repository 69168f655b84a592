/*
 * Keeps the window's pair sums about a shift pair. The sums are updated in place as pairs enter
 * and leave, and every N pushes they are rebuilt around the window means. The statistics are read
 * from these sums.
 */
#include "blocks/pair_moments.hpp"

#include <cmath>

namespace zk {

Result<PairMoments, IndicatorError> PairMoments::create(std::size_t period, std::string_view below_two) {
  // A length below 2 is reported before the MAX_PERIOD bound.
  if (period < 2) return IndicatorError::invalid_period(below_two);
  if (period > MAX_PERIOD) return IndicatorError::period_too_long();
  return PairMoments(period);
}

void PairMoments::add(double x, double y) {
  const double dx = x - kx_;
  const double dy = y - ky_;
  sx_ = sx_ + dx;
  sy_ = sy_ + dy;
  sxx_ = sxx_ + dx * dx;
  syy_ = syy_ + dy * dy;
  sxy_ = sxy_ + dx * dy;
}

void PairMoments::push(double x, double y) {
  if (auto old = window_.push({x, y})) {
    // The leaving pair is taken off about the current shift. That is the shift it was added with,
    // since the shift only moves when every sum is rebuilt.
    const double ex = old->first - kx_;
    const double ey = old->second - ky_;
    sx_ = sx_ - ex;
    sy_ = sy_ - ey;
    sxx_ = sxx_ - ex * ex;
    syy_ = syy_ - ey * ey;
    sxy_ = sxy_ - ex * ey;
  }
  if (!shift_set_) {
    // The first pair becomes the shift, so its own deviations are zero.
    kx_ = x;
    ky_ = y;
    shift_set_ = true;
  }
  add(x, y);
  // The push that fills the window, and every N-th push after it, moves the shift to the means and
  // re-sums from zero.
  if (++pushes_ >= window_.capacity()) {
    double total_x = 0.0;
    double total_y = 0.0;
    window_.for_each([&](const Pair& p) {
      total_x = total_x + p.first;
      total_y = total_y + p.second;
    });
    const double held = static_cast<double>(window_.size());
    kx_ = total_x / held;
    ky_ = total_y / held;
    sx_ = sy_ = sxx_ = syy_ = sxy_ = 0.0;
    window_.for_each([&](const Pair& p) { add(p.first, p.second); });
    pushes_ = 0;
  }
}

double PairMoments::correlation() const {
  const double p = variance_x() * variance_y();
  // A zero variance product gives 0 instead of dividing by zero.
  if (p == 0.0) return 0.0;
  double r = covariance() / std::sqrt(p);
  // Rounding can carry r slightly past ±1, so it is held within that range.
  if (r < -1.0) r = -1.0;
  if (r > 1.0) r = 1.0;
  return r;
}

}  // namespace zk
