#include "averages/vwma.hpp"
#include "levels/latest_levels.hpp"

namespace zk {
namespace {

// Support at the volume-weighted mean low of the window and resistance at its
// volume-weighted mean high; the plain means when the window holds no volume.
// Each is the volume-weighted average of its own price; the two keep the same
// volume sum, step for step.
class VolumeWeightedSr : public LatestLevels<2> {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"support", "resistance"};

  static Result<VolumeWeightedSr, IndicatorError> create(std::size_t period) {
    auto lows = Vwma::create(period);
    if (!lows) return lows.error();
    auto highs = Vwma::create(period);
    if (!highs) return highs.error();
    return VolumeWeightedSr(std::move(*lows), std::move(*highs), period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto resistance = highs_.push(c.high, c.volume);
    const auto support = lows_.push(c.low, c.volume);
    if (!support) return std::nullopt;
    return give({*support, *resistance});
  }
  std::size_t warmup_period() const { return period_; }

 private:
  VolumeWeightedSr(Vwma lows, Vwma highs, std::size_t period)
      : lows_(std::move(lows)), highs_(std::move(highs)), period_(period) {}

  Vwma lows_;
  Vwma highs_;
  std::size_t period_;
};

}  // namespace

FactoryResult build_VolumeWeightedSr(const Params& p) { return build_with<Usize>(p, &VolumeWeightedSr::create); }

}  // namespace zk
