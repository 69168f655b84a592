#include "kind_builders.hpp"
#include "bands/projection_bands.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// Where the close stands between the projection bands, from 0 at the lower
// band to 100 at the upper; 50 when the bands coincide. The newest bar
// projects onto its own high and low, so the close never leaves the bands.
class ProjectionOscillator {
 public:
  static Result<ProjectionOscillator, IndicatorError> create(std::size_t period) {
    auto state = Projection::create(period);
    if (!state) return state.error();
    return ProjectionOscillator(std::move(*state));
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    auto lines = state_.push(ctx.candle);
    if (!lines) return std::nullopt;
    const double width = lines->upper - lines->lower;
    if (width == 0.0) return 50.0;
    return (ctx.candle.close - lines->lower) * 100.0 / width;
  }
  std::size_t warmup_period() const { return state_.period(); }

 private:
  explicit ProjectionOscillator(Projection state) : state_(std::move(state)) {}

  Projection state_;
};

}  // namespace

FactoryResult build_ProjectionOscillator(const Params& p) {
  return build_with<Usize>(p, &ProjectionOscillator::create);
}

}  // namespace zk
