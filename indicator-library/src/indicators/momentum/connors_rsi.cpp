#include <algorithm>
#include <utility>

#include "blocks/ring_window.hpp"
#include "blocks/rsi.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Connors' RSI: the mean of the RSI of the closes, the RSI of the up/down
// streak and the percent rank of the latest one-bar return among the last r.
//
// The price RSI takes every close, the streak RSI starts one close later. A
// previous close of exactly 0 has no return, so nothing enters the window at
// that step and the rank is that of the window's newest return, the one of the
// bar before (kept as the kind's rule).
class ConnorsRsi {
 public:
  // All three lengths against zero, then the two RSIs' checks, then the rank
  // window's bound.
  static Result<ConnorsRsi, IndicatorError> create(std::size_t price_period, std::size_t streak_period,
                                                   std::size_t rank_period) {
    if (price_period == 0 || streak_period == 0 || rank_period == 0) return IndicatorError::zero_period();
    auto price = Rsi::create(price_period);
    if (!price) return price.error();
    auto streak = Rsi::create(streak_period);
    if (!streak) return streak.error();
    if (rank_period > MAX_PERIOD) return IndicatorError::period_too_long();
    return ConnorsRsi(*price, *streak, rank_period);
  }

  std::optional<double> update(const BarContext& ctx) {
    auto c = finite_close(ctx);
    if (!c) return std::nullopt;
    const auto price_rsi = price_.push(*c);
    const auto previous = std::exchange(previous_, *c);
    if (!previous) return std::nullopt;
    const double p = *previous;
    if (*c > p) {
      streak_ = std::max(streak_, 0.0) + 1.0;
    } else if (*c < p) {
      streak_ = std::min(streak_, 0.0) - 1.0;
    } else {
      streak_ = 0.0;
    }
    const auto streak_rsi = streak_rsi_.push(streak_);
    if (p != 0.0) returns_.push((*c - p) / p);
    if (!returns_.full()) return std::nullopt;
    const double newest = returns_.newest();
    std::size_t below = 0;
    returns_.for_each([&](double r) { below += r < newest ? 1 : 0; });
    const double rank = (static_cast<double>(below) * 100.0) / static_cast<double>(returns_.capacity());
    if (!price_rsi || !streak_rsi) return std::nullopt;
    return ((*price_rsi + *streak_rsi) + rank) / 3.0;
  }
  std::size_t warmup_period() const {
    return std::max({price_.period() + 1, streak_rsi_.period() + 2, returns_.capacity() + 1});
  }

 private:
  ConnorsRsi(const Rsi& price, const Rsi& streak, std::size_t rank_period)
      : price_(price), streak_rsi_(streak), returns_(rank_period) {}

  Rsi price_;
  Rsi streak_rsi_;
  std::optional<double> previous_;
  double streak_ = 0.0;
  RingWindow<double> returns_;  // the last r one-bar returns
};

}  // namespace

FactoryResult build_ConnorsRsi(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &ConnorsRsi::create);
}

}  // namespace zk
