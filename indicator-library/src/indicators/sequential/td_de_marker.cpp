#include <algorithm>

#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The mean rise of the highs over N bars against the mean rises of the highs
// and falls of the lows together, from 0 to 1; 0.5 when neither moved.
class TdDeMarker {
 public:
  static Result<TdDeMarker, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return TdDeMarker(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!previous_) {
      previous_ = Extent{c.high, c.low};
      return std::nullopt;
    }
    const double up = std::max(c.high - previous_->high, 0.0);
    const double down = std::max(previous_->low - c.low, 0.0);
    previous_ = Extent{c.high, c.low};
    ups_.push(up);
    downs_.push(down);
    if (!ups_.full()) return std::nullopt;
    const double n = static_cast<double>(period_);
    const double a = window_total(ups_) / n;
    const double b = window_total(downs_) / n;
    const double d = b + a;
    if (d == 0.0) return 0.5;
    return a / d;
  }
  std::size_t warmup_period() const { return period_ + 1; }

 private:
  struct Extent {
    double high;
    double low;
  };

  explicit TdDeMarker(std::size_t period) : ups_(period), downs_(period), period_(period) {}

  std::optional<Extent> previous_;
  RingWindow<double> ups_;    // DeMax
  RingWindow<double> downs_;  // DeMin
  std::size_t period_;
};

}  // namespace

FactoryResult build_TdDeMarker(const Params& p) { return build_with<Usize>(p, &TdDeMarker::create); }

}  // namespace zk
