#include <cmath>
#include <optional>
#include <utility>

#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The relative volatility index: the population standard deviation of the
// last N closes, booked as "up" on a close above the previous one and as
// "down" on a close below it, each book smoothed over N (started at the mean
// of its first N entries, then fma(average, N - 1, x) / N, a true division),
// and the up share of the two in percent (50 while both are exactly 0).
class RviVolatility {
 public:
  static Result<RviVolatility, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    if (period == 1) return IndicatorError::invalid_period("RVI period must be >= 2");
    auto closes = RollingMoments::create(period);
    if (!closes) return closes.error();
    return RviVolatility(std::move(*closes), period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = finite_close(ctx);
    if (!close) return std::nullopt;
    const double x = *close;
    closes_.push(x);
    const double previous = previous_close_;
    previous_close_ = x;
    // N >= 2, so a full window has a previous close.
    if (!closes_.full()) return std::nullopt;
    const double sd = std::sqrt(closes_.population_variance());
    const double up = x > previous ? sd : 0.0;
    const double down = x < previous ? sd : 0.0;
    if (seeds_ < period_) {
      up_ = up_ + up;
      down_ = down_ + down;
      if (++seeds_ < period_) return std::nullopt;
      up_ = up_ / n_;
      down_ = down_ / n_;
    } else {
      up_ = std::fma(up_, n_ - 1.0, up) / n_;
      down_ = std::fma(down_, n_ - 1.0, down) / n_;
    }
    const double total = up_ + down_;
    if (total == 0.0) return 50.0;
    return (up_ * 100.0) / total;
  }
  std::size_t warmup_period() const { return 2 * period_ - 1; }

 private:
  RviVolatility(RollingMoments closes, std::size_t period)
      : closes_(std::move(closes)), period_(period), n_(static_cast<double>(period)) {}

  RollingMoments closes_;
  double previous_close_ = 0.0;
  std::size_t period_;
  double n_;
  // The smoothed books; while seeding, the sums of the first entries (from -0).
  double up_ = -0.0;
  double down_ = -0.0;
  std::size_t seeds_ = 0;
};

}  // namespace

FactoryResult build_RviVolatility(const Params& p) { return build_with<Usize>(p, &RviVolatility::create); }

}  // namespace zk
