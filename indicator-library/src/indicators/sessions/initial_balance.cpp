/*
 * Reports the high and low of the first N valid candles through FirstRange. FirstRange ignores
 * every candle after the N-th, so both outputs stay fixed from then on for the life of the
 * instance.
 */
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "kind_builders.hpp"
#include "sessions/first_range.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The range of the first N candles, given from the first candle on.
class InitialBalance {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"high", "low"};

  static Result<InitialBalance, IndicatorError> create(std::size_t bars) {
    auto range = FirstRange::create(bars);
    if (!range) return range.error();
    return InitialBalance(*range);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    range_.push(ctx.candle);
    return range_.high();
  }
  // A warm-up of 1 because the range is reported while it is still forming: after one valid
  // candle, high and low are that candle's own.
  std::size_t warmup_period() const { return 1; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = range_.high();
    out[1] = range_.low();
  }

 private:
  explicit InitialBalance(FirstRange range) : range_(range) {}

  FirstRange range_;
};

}  // namespace

FactoryResult build_InitialBalance(const Params& p) { return build_with<Usize>(p, &InitialBalance::create); }

}  // namespace zk
