#include <array>
#include <cmath>

#include "averages/atr.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The upward and downward vortex movements of the last n bars, |high -
// previous low| and |low - previous high|, each summed and divided by the sum
// of the true ranges; both 0 when that sum is 0.
//
// The three sums are recomputed exactly from the window at every n-th push
// (the pushes that fill it count), and each reads exactly 0 over a window of
// zeros: a window of flat, unchanged bars gives 0 and 0, where sums that are
// only ever added to and subtracted from would keep a rounding residue and
// give 1 and 1.
class Vortex {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"plus", "minus"};

  static Result<Vortex, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return Vortex(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    if (!previous_) {
      previous_ = c;
      return std::nullopt;
    }
    const Movement m{std::fabs(c.high - previous_->low), std::fabs(c.low - previous_->high),
                     true_range(c, previous_->close)};
    if (auto old = window_.push(m)) {
      up_.remove(old->up);
      down_.remove(old->down);
      range_.remove(old->range);
    }
    up_.add(m.up);
    down_.add(m.down);
    range_.add(m.range);
    if (++pushes_ >= window_.capacity()) {
      up_.recompute(window_, &Movement::up);
      down_.recompute(window_, &Movement::down);
      range_.recompute(window_, &Movement::range);
      pushes_ = 0;
    }
    previous_ = c;
    if (!window_.full()) return std::nullopt;
    const double range = range_.value();
    plus_ = range == 0.0 ? 0.0 : up_.value() / range;
    minus_ = range == 0.0 ? 0.0 : down_.value() / range;
    return plus_;
  }
  std::size_t warmup_period() const { return window_.capacity() + 1; }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = plus_;
    out[1] = minus_;
  }

 private:
  struct Movement {
    double up;     // VM+
    double down;   // VM-
    double range;  // the true range
  };

  explicit Vortex(std::size_t period) : window_(period) {}

  std::optional<Candle> previous_;
  RingWindow<Movement> window_;
  WindowSum up_;
  WindowSum down_;
  WindowSum range_;
  std::size_t pushes_ = 0;
  double plus_ = 0.0;
  double minus_ = 0.0;
};

}  // namespace

FactoryResult build_Vortex(const Params& p) { return build_with<Usize>(p, &Vortex::create); }

}  // namespace zk
