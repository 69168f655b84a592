#include <cmath>

#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "blocks/windows.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The signed r² of the last n closes against time: r² of the least-squares
// fit, negative when the slope is. 0 for a window without variation.
class TrendStrengthIndex {
 public:
  static Result<TrendStrengthIndex, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    if (period == 1) return IndicatorError::invalid_period("period must be >= 2 for a regression");
    return TrendStrengthIndex(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (!take_close(closes_, ctx)) return std::nullopt;
    const CenteredSums s = centered_sums(closes_, window_mean(closes_));
    const double syy = std::fma(n_, s.sdd, s.sd * (-s.sd));
    if (syy <= 0.0) return 0.0;
    const double sxx = std::fma(n_, sxx_, (-sx_) * sx_);
    const double sxy = std::fma(n_, s.sid, (-s.sd) * sx_);
    const double r2 = (sxy * sxy) / (syy * sxx);
    return sxy < 0.0 ? -r2 : r2;
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  // Σ i and Σ i² are the same at every step; they are added up once, in the
  // order the step would add them.
  explicit TrendStrengthIndex(std::size_t period) : closes_(period), n_(static_cast<double>(period)) {
    for (std::size_t k = 0; k < period; ++k) {
      const double i = static_cast<double>(k);
      sx_ = sx_ + i;
      sxx_ = sxx_ + i * i;
    }
  }

  RingWindow<double> closes_;
  double n_;
  double sx_ = 0.0;   // Σ i
  double sxx_ = 0.0;  // Σ i × i
};

}  // namespace

FactoryResult build_TrendStrengthIndex(const Params& p) { return build_with<Usize>(p, &TrendStrengthIndex::create); }

}  // namespace zk
