#include <cmath>
#include <optional>

#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Roll's spread estimate, 2 sqrt(-c), from the first-order serial covariance
// c of the last N trade-price changes; 0 when c is not negative (or not a
// number). The first trade only records its price.
//
// The mean moves with every change, so a full window is rescanned after each
// trade; the scan reads the window in place rather than through a copy.
class RollMeasure {
 public:
  static Result<RollMeasure, IndicatorError> create(std::size_t period) {
    if (period < 3) return IndicatorError::invalid_period("Roll measure needs period >= 3");
    if (period > MAX_PERIOD) return IndicatorError::period_too_long();
    return RollMeasure(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.trades.empty()) return std::nullopt;
    for (const TradePrint& t : ctx.trades) {
      if (previous_) changes_.push(t.price - *previous_);
      previous_ = t.price;
    }
    if (!changes_.full()) return std::nullopt;
    return estimate();
  }
  std::size_t warmup_period() const { return changes_.capacity() + 1; }

 private:
  explicit RollMeasure(std::size_t period) : changes_(period) {}

  double estimate() const {
    const std::size_t n = changes_.size();
    double total = -0.0;
    changes_.for_each([&](double d) { total = total + d; });
    const double m = total / static_cast<double>(n);
    double lagged = 0.0;
    for (std::size_t k = 1; k < n; ++k) lagged = lagged + (changes_[k] - m) * (changes_[k - 1] - m);
    const double c = lagged / static_cast<double>(n - 1);
    return c < 0.0 ? 2.0 * std::sqrt(-c) : 0.0;
  }

  std::optional<double> previous_;
  RingWindow<double> changes_;
};

}  // namespace

FactoryResult build_RollMeasure(const Params& p) { return build_with<Usize>(p, &RollMeasure::create); }

}  // namespace zk
