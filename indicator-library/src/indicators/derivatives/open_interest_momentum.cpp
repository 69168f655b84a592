#include "blocks/lag_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The percent change of open interest over the last N ticks; 0 when there was
// no open interest N ticks back to grow from.
class OpenInterestMomentum {
 public:
  static Result<OpenInterestMomentum, IndicatorError> create(std::size_t lookback) {
    auto interest = LagWindow::create(lookback);
    if (!interest) return interest.error();
    return OpenInterestMomentum(std::move(*interest));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.derivs == nullptr) return std::nullopt;
    const double current = ctx.derivs->open_interest;
    auto then = interest_.push(current);
    if (!then) return std::nullopt;
    return *then > 0.0 ? ((current - *then) * 100.0) / *then : 0.0;
  }
  std::size_t warmup_period() const { return interest_.warmup_period(); }

 private:
  explicit OpenInterestMomentum(LagWindow interest) : interest_(std::move(interest)) {}

  LagWindow interest_;  // the current open interest and the N before it
};

}  // namespace

FactoryResult build_OpenInterestMomentum(const Params& p) {
  return build_with<Usize>(p, &OpenInterestMomentum::create);
}

}  // namespace zk
