#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "blocks/window_extreme.hpp"
#include "kind_builders.hpp"
#include "sessions/price_profile.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The price span over which the last W candles' profile of B bins is laid:
// the lowest low and the highest high. `VolumeProfile` and `TpoProfile` are
// this one record; the bin count is checked but does not change the span.
class CandleProfile {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"price_low", "price_high"};

  static Result<CandleProfile, IndicatorError> create(std::size_t window, std::size_t bins) {
    if (auto e = check_profile_sizes(window, bins)) return *e;
    return CandleProfile(window);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    const auto e = range_.push_extremes(ctx.candle.high, ctx.candle.low);
    if (!e) return std::nullopt;
    span_ = *e;
    return e->lowest;
  }
  std::size_t warmup_period() const { return range_.period(); }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = span_.lowest;
    out[1] = span_.highest;
  }

 private:
  explicit CandleProfile(std::size_t window) : range_(window) {}

  WindowRange<> range_;  // the highs and lows of the last W candles
  Extremes span_;
};

}  // namespace

FactoryResult build_TpoProfile(const Params& p) { return build_with<Usize, Usize>(p, &CandleProfile::create); }
FactoryResult build_VolumeProfile(const Params& p) { return build_with<Usize, Usize>(p, &CandleProfile::create); }

}  // namespace zk
