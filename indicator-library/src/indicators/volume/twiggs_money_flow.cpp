#include <algorithm>
#include <optional>
#include <utility>

#include "kind_builders.hpp"
#include "validation.hpp"
#include "volume/seeded_pair.hpp"

namespace zk {
namespace {

// The smoothed money flow over the smoothed volume, where a bar's money flow
// weighs its volume by where the close sits in the true range (the range
// widened to the previous close), -1 at the true low to +1 at the true high.
// Both smoothings move a 1/p part of the way to each new input. A bar without
// true range flows nothing; a smoothed volume of 0 gives 0.
class TwiggsMoneyFlow {
 public:
  static Result<TwiggsMoneyFlow, IndicatorError> create(std::size_t period) {
    auto averages = SeededPair::create(period);
    if (!averages) return averages.error();
    return TwiggsMoneyFlow(*averages);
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
    const auto smoothed = averages_.push(flow, c.volume, [](double x, double s, double p) { return (x - s) / p + s; });
    if (!smoothed) return std::nullopt;
    return smoothed->second == 0.0 ? 0.0 : smoothed->first / smoothed->second;
  }
  std::size_t warmup_period() const { return averages_.period() + 1; }

 private:
  explicit TwiggsMoneyFlow(SeededPair averages) : averages_(averages) {}

  std::optional<double> previous_close_;
  SeededPair averages_;  // (flow, volume)
};

}  // namespace

FactoryResult build_TwiggsMoneyFlow(const Params& p) { return build_with<Usize>(p, &TwiggsMoneyFlow::create); }

}  // namespace zk
