#include <optional>

#include "blocks/civil_time.hpp"
#include "indicator.hpp"
#include "kind_builders.hpp"
#include "sessions/relative_change.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The open of each local day against the last close before it. The gap is
// set on the first candle of a date and held for the rest of that date; the
// previous close is the last valid candle's, whatever its date.
class OvernightGap {
 public:
  static Result<OvernightGap, IndicatorError> make(std::int32_t offset) { return OvernightGap(offset); }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const CivilDate d = local_civil_date(c.time, offset_);
    if (date_ != d) {
      if (previous_close_) gap_ = relative_change(c.open, *previous_close_);
      date_ = d;
    }
    previous_close_ = c.close;
    return again(gap_);
  }
  std::size_t warmup_period() const { return 2; }

 private:
  explicit OvernightGap(std::int32_t offset) : offset_(offset) {}

  std::optional<CivilDate> date_;
  std::optional<double> previous_close_;
  std::optional<double> gap_;
  std::int32_t offset_;
};

}  // namespace

FactoryResult build_OvernightGap(const Params& p) { return build_with<I32>(p, &OvernightGap::make); }

}  // namespace zk
