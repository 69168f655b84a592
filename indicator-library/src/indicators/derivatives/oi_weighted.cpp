#include "kind_builders.hpp"

namespace zk {
namespace {

// The mark price averaged over every tick so far, each weighted by its open
// interest. The totals are never windowed; while no open interest has been
// seen at all the value is the current mark price.
class OIWeighted {
 public:
  std::optional<double> update(const BarContext& ctx) {
    if (ctx.derivs == nullptr) return std::nullopt;
    const DerivativesTick& t = *ctx.derivs;
    weighted_ = weighted_ + t.open_interest * t.mark_price;
    interest_ = interest_ + t.open_interest;
    return interest_ == 0.0 ? t.mark_price : weighted_ / interest_;
  }
  std::size_t warmup_period() const { return 1; }

 private:
  double weighted_ = 0.0;  // sum of open interest x mark price
  double interest_ = 0.0;  // sum of open interest
};

}  // namespace

FactoryResult build_OIWeighted(const Params& p) { return p.finish(Result<OIWeighted, IndicatorError>(OIWeighted{})); }

}  // namespace zk
