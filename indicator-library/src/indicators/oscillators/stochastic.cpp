#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "averages/sma.hpp"
#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Bar numbers in arrival order, at most `capacity` of them, in storage made
// once: the monotonic queues of the window's extremes.
class BarQueue {
 public:
  explicit BarQueue(std::size_t capacity) : bars_(capacity) {}

  bool empty() const { return size_ == 0; }
  std::uint64_t front() const { return bars_[head_]; }
  std::uint64_t back() const { return bars_[slot(size_ - 1)]; }
  void pop_front() {
    head_ = slot(1);
    --size_;
  }
  void pop_back() { --size_; }
  void push_back(std::uint64_t bar) { bars_[slot(size_++)] = bar; }

 private:
  std::size_t slot(std::size_t k) const {
    const std::size_t j = head_ + k;
    return j >= bars_.size() ? j - bars_.size() : j;
  }

  std::vector<std::uint64_t> bars_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

// %K places the close inside the range of the last k candles, %D is its
// simple average over d values. The range comes from two monotonic queues of
// bar numbers, whose fronts name the highest high and the lowest low of the
// window: constant time per candle on average, and the same extremes as a
// scan.
class Stochastic {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"k", "d"};

  static Result<Stochastic, IndicatorError> create(std::size_t k, std::size_t d) {
    if (k == 0 || d == 0) return IndicatorError::zero_period();
    if (k > MAX_PERIOD) return IndicatorError::period_too_long();
    auto sma = Sma::create(d);
    if (!sma) return sma.error();
    return Stochastic(k, std::move(*sma));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const std::uint64_t i = bars_++;
    const std::uint64_t k = candles_.capacity();
    const std::uint64_t lo = i < k - 1 ? 0 : i - k + 1;
    while (!highs_.empty() && highs_.front() < lo) highs_.pop_front();
    while (!lows_.empty() && lows_.front() < lo) lows_.pop_front();
    // Before the push the window holds the bars i - size .. i - 1.
    const std::uint64_t held_from = i - candles_.size();
    while (!highs_.empty() && candles_[highs_.back() - held_from].high <= c.high) highs_.pop_back();
    highs_.push_back(i);
    while (!lows_.empty() && candles_[lows_.back() - held_from].low >= c.low) lows_.pop_back();
    lows_.push_back(i);
    candles_.push(c);
    if (!candles_.full()) return std::nullopt;
    const double hh = candles_[highs_.front() - lo].high;
    const double ll = candles_[lows_.front() - lo].low;
    k_ = hh - ll != 0.0 ? ((c.close - ll) * 100.0) / (hh - ll) : 50.0;
    const auto d = d_line_.push(k_);
    if (!d) return std::nullopt;
    d_ = *d;
    return k_;
  }
  std::size_t warmup_period() const { return candles_.capacity() + d_line_.period() - 1; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = k_;
    out[1] = d_;
  }

 private:
  Stochastic(std::size_t k, Sma d_line) : candles_(k), highs_(k), lows_(k), d_line_(std::move(d_line)) {}

  double k_ = 0.0;
  double d_ = 0.0;
  RingWindow<Candle> candles_;
  BarQueue highs_;  // bar numbers of falling highs; the front is the window's highest
  BarQueue lows_;   // bar numbers of rising lows; the front is the window's lowest
  Sma d_line_;
  std::uint64_t bars_ = 0;  // accepted candles so far
};

}  // namespace

FactoryResult build_Stochastic(const Params& p) { return build_with<Usize, Usize>(p, &Stochastic::create); }

}  // namespace zk
