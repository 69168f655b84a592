#include <cstdint>
#include <limits>
#include <optional>

#include "blocks/civil_time.hpp"
#include "blocks/ring_window.hpp"
#include "blocks/window_sum.hpp"
#include "kind_builders.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The number of the bar's local calendar day. Two bars share a local date
// exactly when they share this number, so it stands in for the calendar date
// where only a change of day matters.
constexpr std::int64_t local_day_number(std::int64_t time, std::int32_t offset_minutes) {
  return floor_div(local_seconds(time, offset_minutes), 86400);
}

// The mean high-to-low range of the last D completed local days. A day is
// complete when a bar of another date comes (a later or an earlier one), so a
// value comes from the first bar of the second day on and holds through the
// day. The running sum is never recomputed from the window.
class AverageDailyRange {
 public:
  static Result<AverageDailyRange, IndicatorError> create(std::size_t days, std::int32_t utc_offset_minutes) {
    if (auto e = check_period(days)) return *e;
    return AverageDailyRange(days, utc_offset_minutes);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const std::int64_t day = local_day_number(c.time, offset_minutes_);
    if (!day_) {
      open_day(day, c);
      return std::nullopt;
    }
    if (day == *day_) {
      if (c.high > high_) high_ = c.high;
      if (c.low < low_) low_ = c.low;
    } else {
      const double range = high_ - low_;
      const auto dropped = ranges_.push(range);
      sum_.add(range);
      if (dropped) sum_.remove(*dropped);
      open_day(day, c);
    }
    if (ranges_.empty()) return std::nullopt;
    return sum_.value() / static_cast<double>(ranges_.size());
  }
  std::size_t warmup_period() const { return ranges_.capacity(); }

 private:
  AverageDailyRange(std::size_t days, std::int32_t offset_minutes)
      : ranges_(days), offset_minutes_(offset_minutes) {}

  void open_day(std::int64_t day, const Candle& c) {
    day_ = day;
    high_ = c.high;
    low_ = c.low;
  }

  std::optional<std::int64_t> day_;  // the current local day
  RingWindow<double> ranges_;        // the completed days, newest last
  double high_ = -std::numeric_limits<double>::infinity();  // the current day's extremes
  double low_ = std::numeric_limits<double>::infinity();
  WindowSum sum_;
  std::int32_t offset_minutes_;
};

}  // namespace

FactoryResult build_AverageDailyRange(const Params& p) {
  return build_with<Usize, I32>(p, &AverageDailyRange::create);
}

}  // namespace zk
