#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "blocks/civil_time.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"
#include "sessions/relative_change.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The return across the night (the day's first open against the last close
// before it) and within the day (this close against that open). Nothing comes
// until the second local date, when there is a night to measure.
class OvernightIntradayReturn {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"overnight", "intraday"};

  static Result<OvernightIntradayReturn, IndicatorError> make(std::int32_t offset) {
    return OvernightIntradayReturn(offset);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const CivilDate d = local_civil_date(c.time, offset_);
    if (date_ != d) {
      if (previous_close_) overnight_ = relative_change(c.open, *previous_close_);
      session_open_ = c.open;
      date_ = d;
    }
    previous_close_ = c.close;
    if (!overnight_) return std::nullopt;
    intraday_ = relative_change(c.close, session_open_);
    return again(overnight_);
  }
  std::size_t warmup_period() const { return 2; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = *overnight_;
    out[1] = intraday_;
  }

 private:
  explicit OvernightIntradayReturn(std::int32_t offset) : offset_(offset) {}

  std::optional<CivilDate> date_;
  std::optional<double> previous_close_;
  std::optional<double> overnight_;
  double session_open_ = 0.0;
  double intraday_ = 0.0;
  std::int32_t offset_;
};

}  // namespace

FactoryResult build_OvernightIntradayReturn(const Params& p) {
  return build_with<I32>(p, &OvernightIntradayReturn::make);
}

}  // namespace zk
