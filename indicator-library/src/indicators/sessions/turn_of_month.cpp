#include <cstdint>
#include <optional>

#include "blocks/civil_time.hpp"
#include "kind_builders.hpp"
#include "sessions/relative_change.hpp"
#include "validation.hpp"

namespace zk {
namespace {

// The mean daily return of the days at the turn of a month: the first f and
// the last l days of each calendar month. A day is scored when the next local
// date arrives, by its last close against the last close of the day before it
// in the stream; the first completed day only supplies that close.
class TurnOfMonth {
 public:
  static Result<TurnOfMonth, IndicatorError> make(std::uint32_t first_days, std::uint32_t last_days,
                                                   std::int32_t offset) {
    if (first_days == 0 && last_days == 0) return IndicatorError::zero_period();
    return TurnOfMonth(first_days, last_days, offset);
  }

  std::optional<double> update(const BarContext& ctx) {
    const Candle& c = ctx.candle;
    if (validate_candle(c)) return std::nullopt;
    const CivilDate d = local_civil_date(c.time, offset_);
    if (date_ && *date_ != d) complete_day(*date_);
    date_ = d;
    close_ = c.close;
    if (count_ == 0) return std::nullopt;
    return sum_ / static_cast<double>(count_);
  }
  std::size_t warmup_period() const { return 2; }

 private:
  TurnOfMonth(std::uint32_t first_days, std::uint32_t last_days, std::int32_t offset)
      : first_days_(first_days), last_days_(last_days), offset_(offset) {}

  // `day` has ended with the close held in close_.
  void complete_day(const CivilDate& day) {
    if (previous_day_close_) {
      const std::uint32_t length = days_in_month(day.year, day.month);
      const std::uint32_t tail_starts_after = last_days_ > length ? 0 : length - last_days_;
      if (day.day <= first_days_ || day.day > tail_starts_after) {
        sum_ = sum_ + relative_change(close_, *previous_day_close_);
        ++count_;
      }
    }
    previous_day_close_ = close_;
  }

  std::optional<CivilDate> date_;
  std::optional<double> previous_day_close_;
  double close_ = 0.0;
  double sum_ = 0.0;
  std::uint64_t count_ = 0;
  std::uint32_t first_days_;
  std::uint32_t last_days_;
  std::int32_t offset_;
};

}  // namespace

FactoryResult build_TurnOfMonth(const Params& p) { return build_with<U32, U32, I32>(p, &TurnOfMonth::make); }

}  // namespace zk
