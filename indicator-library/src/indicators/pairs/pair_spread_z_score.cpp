#include <cmath>
#include <string_view>
#include <utility>

#include "blocks/pair_moments.hpp"
#include "blocks/rolling_moments.hpp"
#include "kind_builders.hpp"
#include "pairs/pair_input.hpp"

namespace zk {
namespace {

// The z-score of a hedged log spread: over the last B steps the log close is
// regressed on the log reference (no intercept is used) for the hedge ratio
// β, the step's spread ln c - β ln r joins a window of the last Z spreads,
// and the value is how many population standard deviations it lies from
// their mean. Each spread keeps the β of its own step.
class PairSpreadZScore {
 public:
  static Result<PairSpreadZScore, IndicatorError> create(std::size_t beta_period, std::size_t z_period) {
    constexpr std::string_view beta_too_short = "pair spread z-score needs beta_period >= 2";
    if (beta_period < 2) return IndicatorError::invalid_period(beta_too_short);
    if (beta_period > MAX_PERIOD) return IndicatorError::period_too_long();
    if (z_period < 2) return IndicatorError::invalid_period("pair spread z-score needs z_period >= 2");
    if (z_period > MAX_PERIOD) return IndicatorError::period_too_long();
    auto logs = PairMoments::create(beta_period, beta_too_short);
    if (!logs) return logs.error();
    auto spreads = RollingMoments::create(z_period);
    if (!spreads) return spreads.error();
    return PairSpreadZScore(std::move(*logs), std::move(*spreads));
  }

  std::optional<double> update(const BarContext& ctx) {
    auto p = positive_pair(ctx);
    if (!p) return std::nullopt;
    const double log_reference = std::log(p->reference);
    const double log_close = std::log(p->close);
    logs_.push(log_reference, log_close);
    if (!logs_.full()) return std::nullopt;
    const double e = log_close - log_reference * logs_.slope_y_on_x();
    spreads_.push(e);
    if (!spreads_.full()) return std::nullopt;
    return spreads_.z_score(e);
  }
  std::size_t warmup_period() const { return logs_.period() + spreads_.period() - 1; }

 private:
  PairSpreadZScore(PairMoments logs, RollingMoments spreads) : logs_(std::move(logs)), spreads_(std::move(spreads)) {}

  PairMoments logs_;         // (ln r, ln c)
  RollingMoments spreads_;   // the hedged spreads
};

}  // namespace

FactoryResult build_PairSpreadZScore(const Params& p) {
  return build_with<Usize, Usize>(p, &PairSpreadZScore::create);
}

}  // namespace zk
