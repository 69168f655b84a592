#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "blocks/ring_window.hpp"
#include "errors.hpp"
#include "result.hpp"

namespace zk {

// The two-series form of RollingMoments: the last N pairs (x, y) with the
// running sums of their deviations from a shift pair (Kx, Ky), their squares
// and their cross products. The shift is the first pair pushed; at every
// N-th push (the pushes that fill the window count) it moves to the window
// means and all five sums are recomputed exactly about it, so prices far from
// zero keep accurate moments and the drift of the running sums stays bounded.
//
// The window statistics of the pair kinds (beta, correlation, covariance,
// their spreads and hedge ratios, cointegration) and of the trade kind
// `KylesLambda`, which pushes one pair per trade. Pairs are taken as given:
// the owning kind refuses what its input rule refuses before it pushes.
class PairMoments {
 public:
  using Pair = std::pair<double, double>;

  // Checks N: below 2 (0 included) fails as an invalid period with the
  // owner's text, then the MAX_PERIOD bound; then reserves the window. An
  // owner whose checks come in another order makes them first.
  static Result<PairMoments, IndicatorError> create(std::size_t period, std::string_view below_two);

  // The oldest pair leaves a full window, then (x, y) enters; at the N-th
  // push since the last recomputation the sums are recomputed before any
  // statistic is read.
  void push(double x, double y);

  bool full() const { return window_.full(); }
  std::size_t period() const { return window_.capacity(); }
  // The pairs held, oldest first.
  const RingWindow<Pair>& window() const { return window_; }

  // The statistics below are read once the window is full, divisions by N.
  // The means: K + S / N.
  double mean_x() const { return kx_ + sx_ / n(); }
  double mean_y() const { return ky_ + sy_ / n(); }
  // Population variances Sxx / N - (Sx / N)², 0 when rounding leaves them
  // below 0 (or not a number).
  double variance_x() const { return variance(sxx_, sx_); }
  double variance_y() const { return variance(syy_, sy_); }
  // The population covariance Sxy / N - (Sy / N)(Sx / N).
  double covariance() const { return sxy_ / n() - (sy_ / n()) * (sx_ / n()); }
  // The least-squares slope of x on y, cov / var_y, and of y on x,
  // cov / var_x; 0 when the variance is exactly 0.
  double slope_x_on_y() const {
    const double v = variance_y();
    return v == 0.0 ? 0.0 : covariance() / v;
  }
  double slope_y_on_x() const {
    const double v = variance_x();
    return v == 0.0 ? 0.0 : covariance() / v;
  }
  // cov / sqrt(var_x var_y) kept within [-1, 1]; 0 when the product of the
  // variances is exactly 0.
  double correlation() const;

 private:
  explicit PairMoments(std::size_t period) : window_(period) {}
  double n() const { return static_cast<double>(window_.capacity()); }
  double variance(double squares, double sum) const {
    const double m = sum / n();
    const double v = squares / n() - m * m;
    return v >= 0.0 ? v : 0.0;
  }
  void add(double x, double y);

  RingWindow<Pair> window_;
  double kx_ = 0.0;
  double ky_ = 0.0;
  double sx_ = 0.0;   // Σ (x - Kx)
  double sy_ = 0.0;   // Σ (y - Ky)
  double sxx_ = 0.0;  // Σ (x - Kx)²
  double syy_ = 0.0;  // Σ (y - Ky)²
  double sxy_ = 0.0;  // Σ (x - Kx)(y - Ky)
  std::size_t pushes_ = 0;
  bool shift_set_ = false;
};

}  // namespace zk
