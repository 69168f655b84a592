#include <algorithm>
#include <optional>
#include <utility>

#include "blocks/seed_means.hpp"
#include "errors.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The smoothed money flow over the smoothed volume, where a bar's money flow
// weighs its volume by where the close sits in the true range (the range
// widened to the previous close), -1 at the true low to +1 at the true high.
// Both averages start as the means of their first p inputs and then move a
// 1/p part of the way to each new one. A bar without true range flows
// nothing; a smoothed volume of 0 gives 0. The first valid candle only gives
// the previous close.
class TwiggsMoneyFlow {
 public:
  static Result<TwiggsMoneyFlow, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return TwiggsMoneyFlow(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto previous_close = std::exchange(previous_close_, c.close);
    if (!previous_close) return std::nullopt;
    const double true_high = std::max(c.high, *previous_close);
    const double true_low = std::min(c.low, *previous_close);
    const double tr = true_high - true_low;
    const double flow = tr > 0.0 ? ((((c.close + c.close) - true_high) - true_low) * c.volume) / tr : 0.0;
    if (smoothed_) {
      const double p = static_cast<double>(seed_.size());
      smoothed_->first = (flow - smoothed_->first) / p + smoothed_->first;
      smoothed_->second = (c.volume - smoothed_->second) / p + smoothed_->second;
    } else {
      // This kind's seed sums start from +0, the shared seed's from -0: adding
      // 0 first turns a flow or volume of -0 into +0, after which both starts
      // give the same sums.
      smoothed_ = seed_.add(flow + 0.0, c.volume + 0.0);
      if (!smoothed_) return std::nullopt;
    }
    return smoothed_->second == 0.0 ? 0.0 : smoothed_->first / smoothed_->second;
  }
  std::size_t warmup_period() const { return seed_.size() + 1; }

 private:
  explicit TwiggsMoneyFlow(std::size_t period) : seed_(period) {}

  std::optional<double> previous_close_;
  std::optional<MeanPair> smoothed_;  // (flow, volume)
  SeedMeans seed_;
};

}  // namespace

FactoryResult build_TwiggsMoneyFlow(const Params& p) { return build_with<Usize>(p, &TwiggsMoneyFlow::create); }

}  // namespace zk
