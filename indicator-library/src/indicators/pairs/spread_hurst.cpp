#include <cmath>
#include <vector>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// A Hurst exponent of the spread c - r over the window, from how the mean
// squared increment grows with the lag τ = 1 … N / 4: half the least-squares
// slope of ln msd on ln τ, kept within [0, 1]. Lags whose increments are all
// zero have no logarithm and are left out; fewer than two lags left give 0.5,
// the exponent of a random walk.
class SpreadHurst {
 public:
  static Result<SpreadHurst, IndicatorError> create(std::size_t period) {
    if (period < 8) return IndicatorError::invalid_period("spread Hurst needs period >= 8");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return SpreadHurst(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_spread(spreads_, ctx)) return std::nullopt;
    path_.clear();
    spreads_.for_each([&](double s) { path_.push_back(s); });
    log_lags_.clear();
    log_msds_.clear();
    const std::size_t n = path_.size();
    for (std::size_t lag = 1; lag <= lags_; ++lag) {
      double total = 0.0;
      for (std::size_t i = 0; i + lag < n; ++i) {
        const double d = path_[i + lag] - path_[i];
        total = total + d * d;
      }
      const double msd = total / static_cast<double>(n - lag);
      if (msd > 0.0) {
        log_lags_.push_back(std::log(static_cast<double>(lag)));
        log_msds_.push_back(std::log(msd));
      }
    }
    const std::size_t kept = log_lags_.size();
    if (kept < 2) return 0.5;
    const double mean_lag = mean(log_lags_);
    const double mean_msd = mean(log_msds_);
    double num = 0.0;
    double den = 0.0;
    for (std::size_t k = 0; k < kept; ++k) {
      const double dl = log_lags_[k] - mean_lag;
      num = num + dl * (log_msds_[k] - mean_msd);
      den = den + dl * dl;
    }
    double h = (0.5 * num) / den;
    if (h < 0.0) h = 0.0;
    if (h > 1.0) h = 1.0;
    return h;
  }
  std::size_t warmup_period() const { return spreads_.capacity(); }

 private:
  explicit SpreadHurst(std::size_t period) : spreads_(period), lags_(period / 4) {
    path_.reserve(period);
    log_lags_.reserve(lags_);
    log_msds_.reserve(lags_);
  }

  // The sum from the first entry on, over the count.
  static double mean(const std::vector<double>& v) {
    double s = v[0];
    for (std::size_t k = 1; k < v.size(); ++k) s = s + v[k];
    return s / static_cast<double>(v.size());
  }

  RingWindow<double> spreads_;
  std::vector<double> path_;  // the window, oldest first
  std::vector<double> log_lags_;
  std::vector<double> log_msds_;
  std::size_t lags_;
};

}  // namespace

FactoryResult build_SpreadHurst(const Params& p) { return build_with<Usize>(p, &SpreadHurst::create); }

}  // namespace zk
