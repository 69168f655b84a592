#include "blocks/window_extreme.hpp"
#include "levels/latest_levels.hpp"

namespace zk {
namespace {

// The window's range from its lowest low to its highest high, cut into
// eighths: nine lines from the top down. Each line is the eighth times its
// number plus the low, so even the bottom line carries the sum's rounding.
class MurreyMathLines : public LatestLevels<9> {
 public:
  static constexpr std::array<std::string_view, 9> kOutputs{"mm8_8", "mm7_8", "mm6_8", "mm5_8", "mm4_8",
                                                            "mm3_8", "mm2_8", "mm1_8", "mm0_8"};

  static Result<MurreyMathLines, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return MurreyMathLines(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const auto e = range_.push_extremes(c.high, c.low);
    if (!e) return std::nullopt;
    const double low = e->lowest;
    const double u = (e->highest - low) * 0.125;
    return give({8.0 * u + low, 7.0 * u + low, 6.0 * u + low, 5.0 * u + low, 4.0 * u + low, 3.0 * u + low,
                 (u + u) + low, low + u, 0.0 * u + low});
  }
  std::size_t warmup_period() const { return range_.period(); }

 private:
  explicit MurreyMathLines(std::size_t period) : range_(period) {}

  WindowRange<> range_;
};

}  // namespace

FactoryResult build_MurreyMathLines(const Params& p) { return build_with<Usize>(p, &MurreyMathLines::create); }

}  // namespace zk
