#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "averages/ema.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"
#include "volume/fast_slow.hpp"

namespace zk {
namespace {

// A volume force signed by the trend of s = (high + low) + close, smoothed by
// a fast and a slow exponential average; the value is fast less slow. The
// cumulative measure grows by s itself while the trend runs on and restarts
// from the previous s plus s when it turns (or has not yet moved), so the
// force weighs the volume by how young the trend is rather than by the bar's
// range. The first valid candle only gives the previous s; an equal s keeps
// the trend of the bar before.
class Kvo {
 public:
  static Result<Kvo, IndicatorError> create(std::size_t fast, std::size_t slow) {
    auto averages = FastSlow<Ema>::create(fast, slow, "KVO needs fast < slow");
    if (!averages) return averages.error();
    return Kvo(*averages);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double s = (c.high + c.low) + c.close;
    const auto previous_sum = std::exchange(previous_sum_, s);
    if (!previous_sum) return std::nullopt;
    const double ps = *previous_sum;
    const std::int8_t trend = s > ps ? 1 : s < ps ? -1 : trend_;
    measure_ = trend == trend_ && trend_ != 0 ? measure_ + s : ps + s;
    trend_ = trend;
    double force = 0.0;
    if (measure_ != 0.0) {
      double q = s / measure_;
      q = q + -1.0;
      q = q + q;
      force = ((std::fabs(q) * c.volume) * static_cast<double>(trend)) * 100.0;
    }
    if (!std::isfinite(force)) return std::nullopt;
    const auto averages = averages_.push(force);
    if (!averages) return std::nullopt;
    return averages->fast - averages->slow;
  }
  std::size_t warmup_period() const { return averages_.slow_period() + 1; }

 private:
  explicit Kvo(FastSlow<Ema> averages) : averages_(averages) {}

  std::optional<double> previous_sum_;
  FastSlow<Ema> averages_;
  double measure_ = 0.0;
  std::int8_t trend_ = 0;
};

}  // namespace

FactoryResult build_Kvo(const Params& p) { return build_with<Usize, Usize>(p, &Kvo::create); }

}  // namespace zk
