#include <array>
#include <span>
#include <string_view>

#include "blocks/high_low_window.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The lowest low of the last N candles as the long stop and their highest
// high as the short stop, the current candle included.
class DonchianStop {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"stop_long", "stop_short"};

  static Result<DonchianStop, IndicatorError> create(std::size_t period) {
    if (auto e = check_period(period)) return *e;
    return DonchianStop(period);
  }

  std::optional<double> update(const BarContext& ctx) {
    if (validate_candle(ctx.candle)) return std::nullopt;
    window_.push(ctx.candle.high, ctx.candle.low);
    if (!window_.full()) return std::nullopt;
    last_ = window_.extremes();
    return last_.lowest;
  }
  std::size_t warmup_period() const { return window_.period(); }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = last_.lowest;
    out[1] = last_.highest;
  }

 private:
  explicit DonchianStop(std::size_t period) : window_(period) {}

  HighLowWindow window_;
  Extremes last_;
};

}  // namespace

FactoryResult build_DonchianStop(const Params& p) { return build_with<Usize>(p, &DonchianStop::create); }

}  // namespace zk
