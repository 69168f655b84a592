#include <cmath>
#include <optional>
#include <utility>

#include "blocks/log_returns.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// Amihud's illiquidity: the mean over the last N trades of |log return| per
// unit of traded value, |ln(price / previous price)| / (price × size).
//
// A zero-size trade carries no value to divide by: it is passed over without
// touching anything and repeats the latest value. A term that is not finite
// (price × size underflowing to 0, or a quotient of prices beyond the range
// of a double) would poison the running sum until its next recomputation; it
// is not pushed either, though its price still becomes the previous one.
class AmihudIlliquidity {
 public:
  static Result<AmihudIlliquidity, IndicatorError> create(std::size_t period) {
    auto state = ReturnSumWindow::create(period);
    if (!state) return state.error();
    return AmihudIlliquidity(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.trades.empty()) return std::nullopt;
    std::optional<double> produced;
    for (const TradePrint& t : ctx.trades) produced = take(t);
    return produced;
  }
  std::size_t warmup_period() const { return state_.terms.period() + 1; }

 private:
  explicit AmihudIlliquidity(ReturnSumWindow state) : state_(std::move(state)) {}

  std::optional<double> take(const TradePrint& t) {
    if (t.size == 0.0) return again(latest_);
    const auto r = state_.returns.next(t.price);
    if (!r) return std::nullopt;
    const double term = std::fabs(*r) / (t.price * t.size);
    if (std::isfinite(term)) state_.terms.push(term);
    if (!state_.terms.full()) return std::nullopt;
    return kept(latest_, state_.terms.sum() / static_cast<double>(state_.terms.period()));
  }

  ReturnSumWindow state_;
  std::optional<double> latest_;
};

}  // namespace

FactoryResult build_AmihudIlliquidity(const Params& p) { return build_with<Usize>(p, &AmihudIlliquidity::create); }

}  // namespace zk
