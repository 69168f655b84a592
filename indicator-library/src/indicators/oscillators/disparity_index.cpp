#include "averages/sma.hpp"
#include "kind_builders.hpp"

namespace zk {
namespace {

// The close's distance from its simple average, in percent of the average;
// 0 while the average is exactly 0.
class DisparityIndex {
 public:
  static Result<DisparityIndex, IndicatorError> create(std::size_t period) {
    auto state = SmaWithPeriod::create(period);
    if (!state) return state.error();
    return DisparityIndex(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    const auto sma = s_.sma.update(ctx);
    if (!sma) return std::nullopt;
    if (*sma == 0.0) return 0.0;
    return ((ctx.candle.close - *sma) * 100.0) / *sma;
  }
  std::size_t warmup_period() const { return s_.period; }

 private:
  explicit DisparityIndex(SmaWithPeriod state) : s_(std::move(state)) {}

  SmaWithPeriod s_;
};

}  // namespace

FactoryResult build_DisparityIndex(const Params& p) { return build_with<Usize>(p, &DisparityIndex::create); }

}  // namespace zk
