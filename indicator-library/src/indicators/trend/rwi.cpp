#include <array>
#include <cmath>
#include <utility>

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
// Each look-back sums its own true ranges from the oldest of them, so the
// step costs about n² / 2 additions.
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
    if (previous_close_) ranges_.push(true_range(c, previous_close_));
    previous_close_ = c.close;
    bars_.push({c.high, c.low});
    if (!bars_.full()) return std::nullopt;
    high_ = 0.0;
    low_ = 0.0;
    const std::size_t n = bars_.size();
    for (std::size_t x = 2; x <= n; ++x) {
      double sum = -0.0;
      for (std::size_t i = ranges_.size() - (x - 1); i < ranges_.size(); ++i) sum = sum + ranges_[i];
      const double distance = std::sqrt(static_cast<double>(x)) * (sum / static_cast<double>(x - 1));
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

  explicit Rwi(std::size_t period) : bars_(period), ranges_(period - 1) {}

  // max(candidate, running), the running value kept when the candidate is not
  // a number.
  static void keep_larger(double& running, double candidate) {
    if (candidate > running) running = candidate;
  }

  std::optional<double> previous_close_;
  RingWindow<Bar> bars_;       // the last n bars
  RingWindow<double> ranges_;  // the true ranges of the newest n - 1 of them
  double high_ = 0.0;
  double low_ = 0.0;
};

}  // namespace

FactoryResult build_Rwi(const Params& p) { return build_with<Usize>(p, &Rwi::create); }

}  // namespace zk
