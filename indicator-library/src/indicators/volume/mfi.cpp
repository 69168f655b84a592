#include <cstddef>
#include <optional>
#include <utility>

#include "blocks/addend_if.hpp"
#include "blocks/pair_sum_window.hpp"
#include "blocks/typical_price.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The money flow index: the volume times the typical price of the last p bars
// whose typical price rose, against that of the bars whose typical price
// fell, on a scale of 0 to 100. Without falling flow the value is 100, or 50
// when nothing rose either. The first valid candle only gives the previous
// typical price. Both sums are recomputed exactly from the window at every
// p-th flow (the flows that fill it count), before the value is read.
class Mfi {
 public:
  static Result<Mfi, IndicatorError> create(std::size_t period) {
    auto flows = PairSumWindow::create(period);
    if (!flows) return flows.error();
    return Mfi(std::move(*flows));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double tp = typical_price(c);
    const auto previous_tp = std::exchange(previous_tp_, tp);
    if (!previous_tp) return std::nullopt;
    const double raw = c.volume * tp;
    // Whether the typical price rose or fell follows the data: the flows are
    // chosen by masks, where the compiler may make the choice a branch.
    flows_.push(kept_or_zero(tp > *previous_tp, raw), kept_or_zero(tp < *previous_tp, raw));
    if (++pushes_ == flows_.period()) {
      flows_.recompute();
      pushes_ = 0;
    }
    if (!flows_.full()) return std::nullopt;
    const double up = flows_.first_sum();
    const double down = flows_.second_sum();
    if (down != 0.0) return 100.0 - 100.0 / (1.0 + up / down);
    return up == 0.0 ? 50.0 : 100.0;
  }
  std::size_t warmup_period() const { return flows_.period() + 1; }

 private:
  explicit Mfi(PairSumWindow flows) : flows_(std::move(flows)) {}

  std::optional<double> previous_tp_;
  PairSumWindow flows_;  // (rising flow, falling flow)
  std::size_t pushes_ = 0;
};

}  // namespace

FactoryResult build_Mfi(const Params& p) { return build_with<Usize>(p, &Mfi::create); }

}  // namespace zk
