#include <optional>
#include <utility>

#include "blocks/pair_moments.hpp"
#include "kind_builders.hpp"
#include "microstructure/quote.hpp"

namespace zk {
namespace {

// Kyle's lambda, the price impact of signed order flow: over the last W
// trades, the population covariance of signed size and mid change over the
// population variance of signed size (0 when that variance is 0).
//
// All trades of a step share its mid, so a step's first trade carries the
// mid's change since the last trade before it and the others carry 0. The
// very first trade only records the mid.
class KylesLambda {
 public:
  static Result<KylesLambda, IndicatorError> create(std::size_t window) {
    auto moments = PairMoments::create(window, "kyle's lambda needs window >= 2");
    if (!moments) return moments.error();
    return KylesLambda(std::move(*moments));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.trades.empty()) return std::nullopt;
    const auto mid = quote_mid(ctx);
    if (!mid) return std::nullopt;
    for (const TradePrint& t : ctx.trades) {
      if (previous_mid_) moments_.push(t.signed_size(), *mid - *previous_mid_);
      previous_mid_ = *mid;
    }
    if (!moments_.full()) return std::nullopt;
    return moments_.slope_y_on_x();
  }
  std::size_t warmup_period() const { return moments_.period() + 1; }

 private:
  explicit KylesLambda(PairMoments moments) : moments_(std::move(moments)) {}

  std::optional<double> previous_mid_;
  PairMoments moments_;
};

}  // namespace

FactoryResult build_KylesLambda(const Params& p) { return build_with<Usize>(p, &KylesLambda::create); }

}  // namespace zk
