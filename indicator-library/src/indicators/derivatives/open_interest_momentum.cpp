#include "blocks/ring_window.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The percent change of open interest over the last N ticks; 0 when there was
// no open interest N ticks back to grow from.
class OpenInterestMomentum {
 public:
  static Result<OpenInterestMomentum, IndicatorError> create(std::size_t lookback) {
    if (auto e = check_period(lookback)) return *e;
    return OpenInterestMomentum(lookback);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (ctx.derivs == nullptr) return std::nullopt;
    const double current = ctx.derivs->open_interest;
    interest_.push(current);
    if (!interest_.full()) return std::nullopt;
    const double then = interest_.oldest();
    return then > 0.0 ? ((current - then) * 100.0) / then : 0.0;
  }
  std::size_t warmup_period() const { return interest_.capacity(); }

 private:
  explicit OpenInterestMomentum(std::size_t lookback) : interest_(lookback + 1) {}

  RingWindow<double> interest_;  // the current open interest and the N before it
};

}  // namespace

FactoryResult build_OpenInterestMomentum(const Params& p) {
  return build_with<Usize>(p, &OpenInterestMomentum::create);
}

}  // namespace zk
