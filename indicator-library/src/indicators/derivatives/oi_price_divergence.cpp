#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// How much faster open interest grew than the mark price over the last N
// ticks, both as fractions; positive when positions built up faster than the
// price rose. Without open interest N ticks back its change counts as 0.
class OIPriceDivergence {
 public:
  static Result<OIPriceDivergence, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return OIPriceDivergence(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.derivs == nullptr) return std::nullopt;
    ticks_.push({ctx.derivs->open_interest, ctx.derivs->mark_price});
    if (!ticks_.full()) return std::nullopt;
    const Held& then = ticks_.oldest();
    const Held& now = ticks_.newest();
    const double interest_change = then.interest == 0.0 ? 0.0 : (now.interest - then.interest) / then.interest;
    const double price_change = (now.mark - then.mark) / then.mark;
    return interest_change - price_change;
  }
  std::size_t warmup_period() const { return ticks_.capacity(); }

 private:
  struct Held {
    double interest;
    double mark;
  };

  explicit OIPriceDivergence(std::size_t period) : ticks_(period + 1) {}

  RingWindow<Held> ticks_;  // the current tick's pair and the N before it
};

}  // namespace

FactoryResult build_OIPriceDivergence(const Params& p) { return build_with<Usize>(p, &OIPriceDivergence::create); }

}  // namespace zk
