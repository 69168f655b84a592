#include <utility>

#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// How many standard deviations the funding rate lies from its mean over the
// last N ticks: the z-score of the close kinds, taken on funding rates.
class FundingRateZScore {
 public:
  static Result<FundingRateZScore, IndicatorError> create(std::size_t period) {
    auto moments = RollingMoments::create(period);
    if (!moments) return moments.error();
    return FundingRateZScore(std::move(*moments));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.derivs == nullptr) return std::nullopt;
    const double r = ctx.derivs->funding_rate;
    moments_.push(r);
    if (!moments_.full()) return std::nullopt;
    return moments_.z_score(r);
  }
  std::size_t warmup_period() const { return moments_.period(); }

 private:
  explicit FundingRateZScore(RollingMoments moments) : moments_(std::move(moments)) {}

  RollingMoments moments_;
};

}  // namespace

FactoryResult build_FundingRateZScore(const Params& p) { return build_with<Usize>(p, &FundingRateZScore::create); }

}  // namespace zk
