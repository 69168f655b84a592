#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "blocks/civil_time.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The high and low of the local day so far. A candle of another date, earlier
// or later, starts a new day from its own high and low.
class SessionHighLow {
 public:
  static constexpr std::array<std::string_view, 2> kOutputs{"high", "low"};

  static Result<SessionHighLow, IndicatorError> make(std::int32_t offset) { return SessionHighLow(offset); }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const CivilDate d = local_civil_date(c.time, offset_);
    if (date_ == d) {
      if (c.high > high_) high_ = c.high;
      if (c.low < low_) low_ = c.low;
    } else {
      date_ = d;
      high_ = c.high;
      low_ = c.low;
    }
    return high_;
  }
  std::size_t warmup_period() const { return 1; }
  void write_outputs(std::span<double, 2> out) const {
    out[0] = high_;
    out[1] = low_;
  }

 private:
  explicit SessionHighLow(std::int32_t offset) : offset_(offset) {}

  std::optional<CivilDate> date_;
  double high_ = -std::numeric_limits<double>::infinity();
  double low_ = std::numeric_limits<double>::infinity();
  std::int32_t offset_;
};

}  // namespace

FactoryResult build_SessionHighLow(const Params& p) { return build_with<I32>(p, &SessionHighLow::make); }

}  // namespace zk
