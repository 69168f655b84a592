#include <cmath>
#include <optional>
#include <utility>

#include "blocks/log_returns.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The root of the sum of the last N squared close-to-close log returns. The
// window holds the squares themselves: the sum adds and drops the same
// products and is recomputed from them, so the result is the same as
// squaring the returns it would hold.
class RealizedVolatility {
 public:
  static Result<RealizedVolatility, IndicatorError> create(std::size_t period) {
    auto state = ReturnSumWindow::create(period);
    if (!state) return state.error();
    return RealizedVolatility(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto close = positive_close(ctx);
    if (!close) return std::nullopt;
    const auto r = state_.returns.next(*close);
    if (!r) return std::nullopt;
    state_.terms.push(*r * *r);
    if (!state_.terms.full()) return std::nullopt;
    const double sum = state_.terms.sum();
    return std::sqrt(sum >= 0.0 ? sum : 0.0);
  }
  std::size_t warmup_period() const { return state_.terms.period() + 1; }

 private:
  explicit RealizedVolatility(ReturnSumWindow state) : state_(std::move(state)) {}

  ReturnSumWindow state_;
};

}  // namespace

FactoryResult build_RealizedVolatility(const Params& p) {
  return build_with<Usize>(p, &RealizedVolatility::create);
}

}  // namespace zk
