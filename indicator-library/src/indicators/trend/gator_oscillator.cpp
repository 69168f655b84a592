#include <array>
#include <cmath>

#include "kind_builders.hpp"
#include "trend/alligator.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The distances between the Alligator's lines: |jaw - teeth| above the zero
// line and -|teeth - lips| below it (so a zero distance there is -0.0).
class GatorOscillator {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"upper", "lower"};

  static Result<GatorOscillator, IndicatorError> create(std::size_t jaw, std::size_t teeth, std::size_t lips) {
    auto lines = AlligatorLines::create(jaw, teeth, lips);
    if (!lines) return lines.error();
    return GatorOscillator(*lines);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    auto v = lines_.push(ctx.candle.high, ctx.candle.low);
    if (!v) return std::nullopt;
    upper_ = std::fabs(v->jaw - v->teeth);
    lower_ = -std::fabs(v->teeth - v->lips);
    return upper_;
  }
  std::size_t warmup_period() const { return lines_.warmup_period(); }

  void write_outputs(std::span<double, 2> out) const {
    out[0] = upper_;
    out[1] = lower_;
  }

 private:
  explicit GatorOscillator(AlligatorLines lines) : lines_(lines) {}

  AlligatorLines lines_;
  double upper_ = 0.0;
  double lower_ = 0.0;
};

}  // namespace

FactoryResult build_GatorOscillator(const Params& p) {
  return build_with<Usize, Usize, Usize>(p, &GatorOscillator::create);
}

}  // namespace zk
