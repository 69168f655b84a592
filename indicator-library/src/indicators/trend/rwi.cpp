#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "averages/atr.hpp"
#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The random-walk index of the high and of the low: for each look-back x from
// 2 to n, how far the newest high (low) lies from the low (high) x - 1 bars
// back, in units of the distance a random walk would cover, sqrt(x) times the
// mean true range of the newest x - 1 bars; the largest over the look-backs.
//
// Each look-back sums its own true ranges from the oldest of them. Those sums
// are carried from step to step: a sum over the ranges from some bar on, in
// that order, only ever grows by the newest range, so each held sum takes it
// as one more addition, and a step costs a pass over the n - 1 look-backs
// instead of n² / 2 additions.
class Rwi {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"high", "low"};

  static Result<Rwi, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    if (period == 1) return IndicatorError::invalid_period("RWI requires period >= 2");
    return Rwi(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    // The close of the newest bar held is the previous close.
    if (previous_close_) take_range(true_range(c, previous_close_));
    previous_close_ = c.close;
    bars_.push({c.high, c.low});
    if (!bars_.full()) return std::nullopt;
    high_ = 0.0;
    low_ = 0.0;
    const std::size_t n = bars_.size();
    for (std::size_t x = 2; x <= n; ++x) {
      const double sum = sums_.back(x - 2);
      const double distance = roots_[x] * (sum / static_cast<double>(x - 1));
      if (distance == 0.0) continue;
      const Bar& back = bars_.back(x - 1);
      keep_larger(high_, (c.high - back.second) / distance);
      keep_larger(low_, (back.first - c.low) / distance);
    }
    return high_;
  }
  std::size_t warmup_period() const { return bars_.capacity(); }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = high_;
    out[1] = low_;
  }

 private:
  using Bar = std::pair<double, double>;  // high, low

  explicit Rwi(std::size_t period) : bars_(period), sums_(period - 1), roots_(period + 1) {
    for (std::size_t x = 0; x <= period; ++x) roots_[x] = std::sqrt(static_cast<double>(x));
  }

  // Every held sum takes the new range; the oldest, which ran from the range
  // that now leaves the window, makes room for the sum that starts here.
  void take_range(double range) {
    sums_.update_each([range](double& sum) { sum = sum + range; });
    sums_.push(-0.0 + range);
  }

  // max(candidate, running), the running value kept when the candidate is not
  // a number.
  static void keep_larger(double& running, double candidate) {
    if (candidate > running) running = candidate;
  }

  std::optional<double> previous_close_;
  RingWindow<Bar> bars_;       // the last n bars
  // Sum k (from 0 at the newest) adds the newest k + 1 true ranges from the
  // oldest of them, from -0.0: the sum of look-back k + 2.
  RingWindow<double> sums_;
  std::vector<double> roots_;  // sqrt(x) for each look-back x
  double high_ = 0.0;
  double low_ = 0.0;
};

}  // namespace

FactoryResult build_Rwi(const Params& p) { return build_with<Usize>(p, &Rwi::create); }

}  // namespace zk
