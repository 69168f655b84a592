#pragma once

#include <cstdint>

// The calendar of the kinds that group bars by local day or hour: the session
// and calendar kinds, and the session-anchored averages of the volume kinds.
// A bar's time is signed Unix milliseconds; the UTC offset is a signed 32-bit
// count of minutes, taken as given, with no range check.
//
// Everything is signed 64-bit integer arithmetic with floor division, so a
// time before 1970 falls on the day before, not after, and no time or offset
// overflows: the offset is widened before it is scaled to seconds, and every
// later step works on numbers far below the 64-bit range.
namespace zk {

struct CivilDate {
  std::int64_t year;
  std::uint32_t month;  // 1 to 12
  std::uint32_t day;    // 1 to 31

  friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The quotient rounded toward negative infinity (b > 0).
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return a % b < 0 ? q - 1 : q;
}

// The local time in whole seconds.
constexpr std::int64_t local_seconds(std::int64_t time_ms, std::int32_t offset_minutes) {
  return floor_div(time_ms, 1000) + static_cast<std::int64_t>(offset_minutes) * 60;
}

// The proleptic Gregorian date of the local day, counting days in 400-year
// eras from 0000-03-01 so that the leap day ends its year.
constexpr CivilDate local_civil_date(std::int64_t time_ms, std::int32_t offset_minutes) {
  const std::int64_t days = floor_div(local_seconds(time_ms, offset_minutes), 86400);
  const std::int64_t z = days + 719468;
  const std::int64_t era = floor_div(z, 146097);
  const std::int64_t doe = z - era * 146097;                                     // 0 to 146096
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0 to 399
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);             // 0 to 365
  const std::int64_t mp = (5 * doy + 2) / 153;                                   // 0 to 11, from March
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yoe + 400 * era + (month <= 2 ? 1 : 0);
  return {year, static_cast<std::uint32_t>(month), static_cast<std::uint32_t>(day)};
}

// The local hour, 0 to 23.
constexpr std::uint32_t local_hour_of_day(std::int64_t time_ms, std::int32_t offset_minutes) {
  const std::int64_t s = local_seconds(time_ms, offset_minutes);
  const std::int64_t second_of_day = s - 86400 * floor_div(s, 86400);
  return static_cast<std::uint32_t>(second_of_day / 3600);
}

// The Gregorian rule, for years before 1 as well (C++ remainders of a
// negative year are 0 exactly when a positive one's would be).
constexpr bool is_leap_year(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days in `month` (1 to 12) of `year`.
constexpr std::uint32_t days_in_month(std::int64_t year, std::uint32_t month) {
  constexpr std::uint32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && is_leap_year(year)) return 29;
  return kDays[month - 1];
}

}  // namespace zk
