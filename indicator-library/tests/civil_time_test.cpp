// The local calendar of the session kinds, driven directly: dates and hours
// before and after 1970 (floor, not truncation), every 32-bit offset at the
// ends of the 64-bit time range, leap years, and a day-by-day walk against a
// plain calendar counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "blocks/civil_time.hpp"

namespace zk::test {
namespace {

constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kI32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kDay = 86'400'000;

// Evaluated at compile time, where a signed overflow would not compile.
static_assert(local_civil_date(kI64Min, kI32Min) == CivilDate{-292279138, 4, 23});
static_assert(local_civil_date(kI64Max, kI32Max) == CivilDate{292283077, 9, 9});
static_assert(local_hour_of_day(kI64Min, kI32Min) == 14);

struct Moment {
  std::int64_t time;
  std::int32_t offset;
  CivilDate date;
  std::uint32_t hour;
};

// Expected dates from Python's datetime after floor-dividing the time, with
// the day count first moved into its range by whole 400-year cycles of 146097
// days.
TEST(CivilTime, KnownMoments) {
  const Moment table[] = {
      {0, 0, {1970, 1, 1}, 0},
      {-1, 0, {1969, 12, 31}, 23},  // floor, not truncation, of -1 / 1000
      {0, -1, {1969, 12, 31}, 23},
      {-kDay, 0, {1969, 12, 31}, 0},
      {-kDay - 1, 0, {1969, 12, 30}, 23},
      {951'782'400'000, 0, {2000, 2, 29}, 0},
      {-62'135'596'800'000, 0, {1, 1, 1}, 0},
      {-62'135'596'800'001, 0, {0, 12, 31}, 23},
      {253'402'300'799'999, 0, {9999, 12, 31}, 23},
      {253'402'300'800'000, 0, {10000, 1, 1}, 0},
      {0, kI32Max, {6053, 1, 23}, 2},
      {0, kI32Min, {-2114, 12, 8}, 21},
      {kI64Max, kI32Max, {292283077, 9, 9}, 9},
      {kI64Max, 0, {292278994, 8, 17}, 7},
      {kI64Max, kI32Min, {292274911, 7, 26}, 5},
      {kI64Min, kI32Min, {-292279138, 4, 23}, 14},
      {kI64Min, 0, {-292275055, 5, 16}, 16},
      {kI64Min, kI32Max, {-292270972, 6, 8}, 18},
  };
  for (const Moment& m : table) {
    SCOPED_TRACE(testing::Message() << "time " << m.time << " offset " << m.offset);
    const CivilDate d = local_civil_date(m.time, m.offset);
    EXPECT_EQ(d.year, m.date.year);
    EXPECT_EQ(d.month, m.date.month);
    EXPECT_EQ(d.day, m.date.day);
    EXPECT_EQ(local_hour_of_day(m.time, m.offset), m.hour);
  }
}

// An offset moves the clock by whole minutes: the same as a UTC time that
// many minutes later, for offsets of either sign and up to the i32 limits.
TEST(CivilTime, OffsetShiftsTheClock) {
  const std::int32_t offsets[] = {kI32Min, -2'000'000, -1441, -330, -60, -1, 0, 1, 60, 540, 1440, 35'791'395, kI32Max};
  const std::int64_t times[] = {-1, 0, 59'999, 1'700'000'000'000, -2'204'020'800'123};
  for (std::int32_t offset : offsets) {
    for (std::int64_t t : times) {
      SCOPED_TRACE(testing::Message() << "time " << t << " offset " << offset);
      // t is a whole number of seconds away from the shifted time only after
      // flooring, so shift the floored second.
      const std::int64_t whole = (t >= 0 ? t / 1000 : (t - 999) / 1000) * 1000;
      const std::int64_t shifted = whole + std::int64_t{offset} * 60'000;
      EXPECT_EQ(local_civil_date(t, offset), local_civil_date(shifted, 0));
      EXPECT_EQ(local_hour_of_day(t, offset), local_hour_of_day(shifted, 0));
    }
  }
}

// Walks day by day over about 1200 years each way from 1970 beside a plain
// calendar counter; each day's first and last millisecond and its noon.
TEST(CivilTime, DayByDayWalk) {
  auto month_length = [](std::int64_t y, std::uint32_t m) -> std::uint32_t {
    if (m == 2) return (y % 400 == 0 || (y % 4 == 0 && y % 100 != 0)) ? 29 : 28;
    return (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
  };
  const std::int64_t span = 440'000;  // days
  for (int direction : {1, -1}) {
    CivilDate d{1970, 1, 1};
    for (std::int64_t n = 0; n <= span; ++n) {
      const std::int64_t day = direction * n;
      const std::int64_t start = day * kDay;
      ASSERT_EQ(local_civil_date(start, 0), d) << "day " << day;
      ASSERT_EQ(local_civil_date(start + kDay / 2, 0), d) << "day " << day;
      ASSERT_EQ(local_civil_date(start + kDay - 1, 0), d) << "day " << day;
      ASSERT_EQ(local_hour_of_day(start + kDay - 1, 0), 23u) << "day " << day;
      if (direction > 0) {
        if (++d.day > month_length(d.year, d.month)) {
          d.day = 1;
          if (++d.month > 12) {
            d.month = 1;
            ++d.year;
          }
        }
      } else if (--d.day == 0) {
        if (--d.month == 0) {
          d.month = 12;
          --d.year;
        }
        d.day = month_length(d.year, d.month);
      }
    }
  }
}

TEST(CivilTime, DaysInMonth) {
  struct Row {
    std::int64_t year;
    std::uint32_t february;
  };
  // Every fourth year, except centuries not divisible by 400, before year 1 too.
  const Row rows[] = {{2024, 29}, {2023, 28}, {2000, 29}, {1900, 28}, {2100, 28}, {0, 29},
                      {-1, 28}, {-4, 29}, {-100, 28}, {-400, 29}, {-292279138, 28}};
  for (const Row& r : rows) EXPECT_EQ(days_in_month(r.year, 2), r.february) << r.year;
  const std::uint32_t others[12] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (std::int64_t year : {2024, 1900, -4}) {
    for (std::uint32_t m = 1; m <= 12; ++m) {
      if (m == 2) continue;
      EXPECT_EQ(days_in_month(year, m), others[m - 1]) << year << "-" << m;
    }
  }
}

}  // namespace
}  // namespace zk::test
