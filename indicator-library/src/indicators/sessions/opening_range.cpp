#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "blocks/midpoint.hpp"
#include "kind_builders.hpp"
#include "sessions/first_range.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The range of the first N candles and how far each close stands from its
// midpoint, measured on every candle, also while the range is still forming.
class OpeningRange {
 public:
  static constexpr std::array<std::string_view, 3> kOutputs{"high", "low", "breakout_distance"};

  static Result<OpeningRange, IndicatorError> create(std::size_t bars) {
    auto range = FirstRange::create(bars);
    if (!range) return range.error();
    return OpeningRange(*range);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    range_.push(ctx.candle);
    breakout_ = ctx.candle.close - price_midpoint(range_.low(), range_.high());
    return range_.high();
  }
  std::size_t warmup_period() const { return 1; }
  void write_outputs(std::span<double, 3> out) const {
    out[0] = range_.high();
    out[1] = range_.low();
    out[2] = breakout_;
  }

 private:
  explicit OpeningRange(FirstRange range) : range_(range) {}

  FirstRange range_;
  double breakout_ = 0.0;
};

}  // namespace

FactoryResult build_OpeningRange(const Params& p) { return build_with<Usize>(p, &OpeningRange::create); }

}  // namespace zk
