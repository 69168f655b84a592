#pragma once

#include <limits>
#include <optional>

#include "blocks/ring_window.hpp"

namespace zk {

// The running peak of a scan over levels (prices or equity). It starts at
// -inf, so the first level becomes the peak, and takes every later level that
// is higher.
class RunningPeak {
 public:
  // Takes the next level v: its drawdown (peak - v) / peak as a fraction, or
  // nothing while the peak is not above 0, where a fall has no meaning as a
  // fraction.
  std::optional<double> drawdown(double v) {
    if (v > peak_) peak_ = v;
    if (!(peak_ > 0.0)) return std::nullopt;
    return (peak_ - v) / peak_;
  }

 private:
  double peak_ = -std::numeric_limits<double>::infinity();
};

// Walks the compounding equity curve of a window of returns: the equity e
// starts at 1 and takes each return r, oldest first, as e = e * (r + 1); the
// peak p starts at 1 and takes e when e is higher. `visit(r, p, e)` sees every
// step; p never falls below 1, so (p - e) / p is always defined.
template <class Visit>
void walk_equity_curve(const RingWindow<double>& returns, Visit&& visit) {
  double e = 1.0;
  double p = 1.0;
  returns.for_each([&](double r) {
    e = e * (r + 1.0);
    if (e > p) p = e;
    visit(r, p, e);
  });
}

}  // namespace zk
