#include <algorithm>

#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The elapsed fraction of a holding period of N valid candles, count / N,
// held at 1 from the N-th candle on.
class TimeBasedStop {
 public:
  static Result<TimeBasedStop, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return TimeBasedStop(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    ++count_;
    return std::min(static_cast<double>(count_) / static_cast<double>(period_), 1.0);
  }
  std::size_t warmup_period() const { return 1; }

 private:
  explicit TimeBasedStop(std::size_t period) : period_(period) {}

  std::size_t period_;
  std::size_t count_ = 0;
};

}  // namespace

FactoryResult build_TimeBasedStop(const Params& p) { return build_with<Usize>(p, &TimeBasedStop::create); }

}  // namespace zk
