#include <cmath>

#include "blocks/ring_window.hpp"
#include "blocks/window_fit.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The range expansion index: the movement of the high and the low against
// those of two bars back, over N bars, as a share of its absolute size. A
// bar's movement counts toward the numerator only when the bar overlaps the
// bar five or six back, so a bar that has run clear of them (a runaway move)
// adds nothing there, while its size still counts below.
class TdRei {
 public:
  static Result<TdRei, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return TdRei(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!bars_.full()) {
      bars_.push(Extent{c.high, c.low});
      return std::nullopt;
    }
    const Extent& two = bars_.back(1);
    const Extent& five = bars_.back(4);
    const Extent& six = bars_.back(5);
    const bool overlaps = (c.high >= five.low || c.high >= six.low) && (c.low <= five.high || c.low <= six.high);
    const double high_move = c.high - two.high;
    const double low_move = c.low - two.low;
    moves_.push(overlaps ? high_move + low_move : 0.0);
    sizes_.push(std::fabs(high_move) + std::fabs(low_move));
    bars_.push(Extent{c.high, c.low});
    if (!moves_.full()) return std::nullopt;
    const double s = window_total(moves_);
    const double a = window_total(sizes_);
    if (a == 0.0) return 0.0;
    return (s * 100.0) / a;
  }
  std::size_t warmup_period() const { return period_ + kBarsBack; }

 private:
  struct Extent {
    double high;
    double low;
  };
  // The farthest bar the overlap test reads.
  static constexpr std::size_t kBarsBack = 6;

  explicit TdRei(std::size_t period) : bars_(kBarsBack), moves_(period), sizes_(period), period_(period) {}

  RingWindow<Extent> bars_;  // the six bars before the current one
  RingWindow<double> moves_;
  RingWindow<double> sizes_;
  std::size_t period_;
};

}  // namespace

FactoryResult build_TdRei(const Params& p) { return build_with<Usize>(p, &TdRei::create); }

}  // namespace zk
