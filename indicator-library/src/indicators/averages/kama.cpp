#include <cmath>

#include "blocks/ring_window.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Kaufman's adaptive average: the efficiency ratio e of the last er changes
// (net move over the sum of absolute moves, 0 over a flat window) sets the
// smoothing constant sc = (fast - slow) e + slow, applied squared. No fused
// operations.
class Kama {
 public:
  static Result<Kama, IndicatorError> create(std::size_t er, std::size_t fast, std::size_t slow) {
    if (er == 0 || fast == 0 || slow == 0) return IndicatorError::zero_period();
    if (er > MAX_PERIOD) return IndicatorError::period_too_long();
    if (fast >= slow) return IndicatorError::invalid_period("KAMA fast period must be strictly less than slow");
    return Kama(er, fast, slow);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto x = finite_close(ctx);
    if (!x) return std::nullopt;
    closes_.push(*x);
    if (!closes_.full()) return std::nullopt;
    const double oldest = closes_.oldest();
    double volatility = -0.0;
    for (std::size_t k = 0; k + 1 < closes_.size(); ++k) {
      volatility = volatility + std::fabs(closes_[k + 1] - closes_[k]);
    }
    const double e = volatility != 0.0 ? std::fabs(*x - oldest) / volatility : 0.0;
    const double sc = (fast_ - slow_) * e + slow_;
    const double g = sc * sc;
    const double prev = value_ ? *value_ : oldest;
    return kept(value_, g * (*x - prev) + prev);
  }
  std::size_t warmup_period() const { return closes_.capacity(); }

 private:
  Kama(std::size_t er, std::size_t fast, std::size_t slow)
      : closes_(er + 1),
        fast_(2.0 / (static_cast<double>(fast) + 1.0)),
        slow_(2.0 / (static_cast<double>(slow) + 1.0)) {}

  std::optional<double> value_;
  RingWindow<double> closes_;  // the last er + 1 closes
  double fast_;
  double slow_;
};

}  // namespace

FactoryResult build_Kama(const Params& p) { return build_with<Usize, Usize, Usize>(p, &Kama::create); }

}  // namespace zk
