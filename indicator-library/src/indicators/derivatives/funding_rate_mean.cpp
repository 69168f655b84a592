#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The mean funding rate of the last N ticks.
//
// Unlike the shared running sum, this one takes the new rate before it lets
// the oldest go: the sum is (sum + r) - oldest, and the exact recomputation
// every N pushes runs over the N + 1 rates held between the two, the leaving
// one included, before it is subtracted. The window therefore has room for
// N + 1; once full, the rate it drops on a push is the one the previous step
// already took out of the sum.
class FundingRateMean {
 public:
  static Result<FundingRateMean, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return FundingRateMean(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.derivs == nullptr) return std::nullopt;
    const double r = ctx.derivs->funding_rate;
    rates_.push(r);
    sum_.add(r);
    if (++pushes_ >= period_) {
      sum_.recompute(rates_);
      pushes_ = 0;
    }
    if (rates_.size() > period_) sum_.remove(rates_.oldest());
    if (rates_.size() < period_) return std::nullopt;
    return sum_.value() / static_cast<double>(period_);
  }
  std::size_t warmup_period() const { return period_; }

 private:
  explicit FundingRateMean(std::size_t period) : rates_(period + 1), period_(period) {}

  RingWindow<double> rates_;  // the last N rates, and the one that left last
  WindowSum sum_;             // of the last N
  std::size_t period_;
  std::size_t pushes_ = 0;
};

}  // namespace

FactoryResult build_FundingRateMean(const Params& p) { return build_with<Usize>(p, &FundingRateMean::create); }

}  // namespace zk
