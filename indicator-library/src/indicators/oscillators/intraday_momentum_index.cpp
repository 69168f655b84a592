#include "blocks/pair_sum_window.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The up bodies' share of all body movement over the last p candles, on a 0
// to 100 scale; 50 while the window holds only dojis. The window sums read 0
// once the last body of their side has left, so a run of dojis after movement
// gives 50 too, not the sign of a rounding residue.
class IntradayMomentumIndex {
 public:
  static Result<IntradayMomentumIndex, IndicatorError> create(std::size_t period) {
    auto bodies = PairSumWindow::create(period);
    if (!bodies) return bodies.error();
    return IntradayMomentumIndex(std::move(*bodies));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const double d = c.close - c.open;
    if (d > 0.0) {
      bodies_.push(d, 0.0);
    } else if (d < 0.0) {
      bodies_.push(0.0, -d);
    } else {
      bodies_.push(0.0, 0.0);
    }
    if (!bodies_.full()) return std::nullopt;
    const double up = bodies_.first_sum();
    const double total = bodies_.second_sum() + up;
    return total != 0.0 ? (up * 100.0) / total : 50.0;
  }
  std::size_t warmup_period() const { return bodies_.period(); }

 private:
  explicit IntradayMomentumIndex(PairSumWindow bodies) : bodies_(std::move(bodies)) {}

  PairSumWindow bodies_;  // (up body, down body)
};

}  // namespace

FactoryResult build_IntradayMomentumIndex(const Params& p) {
  return build_with<Usize>(p, &IntradayMomentumIndex::create);
}

}  // namespace zk
