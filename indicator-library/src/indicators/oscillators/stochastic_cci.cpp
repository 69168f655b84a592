#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "oscillators/cci.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Where the latest CCI stands within the range of the last p CCI values, on a
// 0 to 100 scale; 50 while those values are all equal.
class StochasticCci {
 public:
  static Result<StochasticCci, IndicatorError> create(std::size_t period) {
    auto cci = Cci::create(period);
    if (!cci) return cci.error();
    return StochasticCci(std::move(*cci));
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto cci = cci_.push(c);
    if (!cci) return std::nullopt;
    const auto e = values_.push_extremes(*cci, *cci);
    if (!e) return std::nullopt;
    const double range = e->highest - e->lowest;
    if (range == 0.0) return 50.0;
    return ((*cci - e->lowest) / range) * 100.0;
  }
  std::size_t warmup_period() const { return 2 * cci_.period() - 1; }

 private:
  explicit StochasticCci(Cci cci) : cci_(std::move(cci)), values_(cci_.period()) {}

  Cci cci_;
  WindowRange<TieGoesTo::Newest> values_;  // of the last p CCI values
};

}  // namespace

FactoryResult build_StochasticCci(const Params& p) { return build_with<Usize>(p, &StochasticCci::create); }

}  // namespace zk
